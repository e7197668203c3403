// What the browser tests share: the site served on 127.0.0.1, Debian's Chromium driven by playwright-core
// (it downloads no browser), and a page whose game prints its run events (?events=1) as console lines.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const root = resolve(import.meta.dirname, '../..');
export const site = process.env.SOFTLAND_SITE || join(root, 'build-web/site');
export const nativeGame = process.env.SOFTLAND_NATIVE || join(root, 'build/game/softland');
export const artifacts = process.env.SOFTLAND_WEB_ARTIFACTS || join(root, 'build-web/test-artifacts');

export const devices = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  tablet: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  desktop: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
};

// A guard against a hung page, not a measure: a run that works answers far sooner.
export const patience = 180_000;

export async function startServer() {
  const server = spawn('python3', [join(root, 'web/serve.py'), site, '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((done, failed) => {
    server.stdout.on('data', (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (match) done(match[0]);
    });
    server.on('exit', (code) => failed(new Error('the server stopped: ' + code)));
  });
  return { address, stop: () => server.kill() };
}

export function chromiumPath() {
  if (process.env.SOFTLAND_CHROMIUM) return process.env.SOFTLAND_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// WebGL 2 on the CPU; and no calls home, which a closed network would refuse.
export const browserArguments = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

export function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), args: browserArguments });
}

// One page of the game. `events` are the run's events as the game printed them; `errors` every console
// error and uncaught exception.
export async function openGame(context, url) {
  const page = await context.newPage();
  const game = { page, events: [], errors: [], waiters: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') game.errors.push(text);
    if (!text.startsWith('{')) return;
    const event = JSON.parse(text);
    game.events.push(event);
    game.waiters = game.waiters.filter((waiter) => !waiter(event));
  });
  page.on('pageerror', (error) => game.errors.push(String(error)));
  await page.goto(url);
  return game;
}

// The first event (from now on, or already seen when `seen` is true) that matches.
export function nextEvent(game, matches, seen = false) {
  if (seen) {
    const found = game.events.find(matches);
    if (found) return Promise.resolve(found);
  }
  return new Promise((done, failed) => {
    const timer = setTimeout(() => failed(new Error('no such event; the last ones: ' +
      JSON.stringify(game.events.slice(-5)))), patience);
    game.waiters.push((event) => {
      if (!matches(event)) return false;
      clearTimeout(timer);
      done(event);
      return true;
    });
  });
}

// The desktop game at the same size: its UI (where the buttons are) and a capture of the same moment.
export function nativeMenu(width, height, captureAt, capturePath) {
  // Script times count from the menu's coming in, the capture's from the start: the snapshot comes well
  // before the capture either way.
  const folder = mkdtempSync(join(tmpdir(), 'softland-native-'));
  const script = join(folder, 'ui.txt');
  writeFileSync(script, 'at 0.5 snapshot ui\n');
  const output = execFileSync(nativeGame, ['--size', width + 'x' + height, '--frame-time', '0.02', '--events',
    '--script', script, '--data-dir', join(folder, 'data'), '--capture', capturePath, '--capture-at', String(captureAt)],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', LANG: 'C.UTF-8' }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  return output.split('\n').filter((line) => line.startsWith('{')).map((line) => JSON.parse(line))
    .find((event) => event.event === 'ui');
}

// Mean absolute difference of two PNGs per colour channel (0 to 255), the first scaled to the second's
// size, worked out by the browser's own image decoder.
export async function pictureDifference(browser, pngA, pngB) {
  const page = await browser.newPage();
  const dataUrl = (path) => 'data:image/png;base64,' + readFileSync(path).toString('base64');
  const difference = await page.evaluate(async ([a, b]) => {
    const load = (source) => new Promise((done) => { const image = new Image(); image.onload = () => done(image); image.src = source; });
    const [first, second] = await Promise.all([load(a), load(b)]);
    const pixels = (image) => {
      const canvas = document.createElement('canvas');
      canvas.width = second.width;
      canvas.height = second.height;
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, second.width, second.height);
      return context.getImageData(0, 0, second.width, second.height).data;
    };
    const [p, q] = [pixels(first), pixels(second)];
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / ((p.length / 4) * 3);
  }, [dataUrl(pngA), dataUrl(pngB)]);
  await page.close();
  return difference;
}
