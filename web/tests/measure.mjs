// The browser version's figures, each next to the desktop's measured in the same run on the same two
// cores: the download, gzipped (and what dominates it); the time from navigation to the first frame in
// headless Chromium against the desktop game's from its process start; the frame time of the same scene
// at the same size (the autopilot flying the first mission, 540 x 960); and the page's memory after 60 s of
// play. Run by scripts/measure-web; prints a table.
import { spawnSync } from 'node:child_process';
import { chmodSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { browserArguments, chromiumPath, nativeGame, site, startServer } from './harness.mjs';

const cores = process.env.CORES || '0,1';
const runs = Number(process.env.RUNS || 3);
const size = { width: 540, height: 960 };
const scratch = mkdtempSync(join(tmpdir(), 'softland-measure-'));
const pinnedChromium = join(scratch, 'chromium');
writeFileSync(pinnedChromium, '#!/bin/sh\nexec taskset -c ' + cores + ' ' + chromiumPath() + ' "$@"\n');
chmodSync(pinnedChromium, 0o755);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];

// The download.
const files = readdirSync(site).map((name) => {
  const bytes = readFileSync(join(site, name));
  return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}).sort((a, b) => b.gzip - a.gzip);
const total = files.reduce((sum, file) => sum + file.gzip, 0);
rows.push(['download, gzipped', (total / 1e6).toFixed(2) + ' MB', files.slice(0, 3).map((file) =>
  file.name + ' ' + (file.gzip / 1e6).toFixed(2) + ' MB').join(', ')]);

function nativeRun(args) {
  const started = process.hrtime.bigint();
  const result = spawnSync('taskset', ['-c', cores, nativeGame, '--size', size.width + 'x' + size.height,
    '--data-dir', mkdtempSync(join(scratch, 'data-')), ...args],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8' });
  return { seconds: Number(process.hrtime.bigint() - started) / 1e9, output: result.stdout + result.stderr };
}

// The memory of the browser started with this marker and of all its descendants.
function processTreeRss(marker) {
  const parents = new Map();
  const rss = new Map();
  const roots = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(join('/proc', entry, 'stat'), 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      // Proportional: pages shared between Chromium's processes count once in all.
      const rollup = readFileSync(join('/proc', entry, 'smaps_rollup'), 'utf8');
      rss.set(Number(entry), Number((/Pss:\s+(\d+)/.exec(rollup) || [0, 0])[1]) * 1024);
      if (readFileSync(join('/proc', entry, 'cmdline'), 'utf8').includes(marker)) roots.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) || 0) if (roots.includes(at)) return true;
    return false;
  };
  let sum = 0;
  for (const [pid, bytes] of rss) if (inTree(pid)) sum += bytes;
  return sum;
}

async function withPage(address, query, work) {
  const browser = await chromium.launch({ executablePath: pinnedChromium, args: [...browserArguments, '--softland-measure=' + scratch] });
  const context = await browser.newContext({ viewport: size });
  const page = await context.newPage();
  await page.goto(address + query);
  try {
    return await work(page);
  } finally {
    await browser.close();
  }
}

const server = await startServer();
try {
  // The first frame.
  const webFirst = [];
  const nativeFirst = [];
  for (let run = 0; run < runs; ++run) {
    webFirst.push(await withPage(server.address, '', (page) =>
      page.waitForFunction(() => window.Module && Module.firstFrameAt).then((handle) => handle.jsonValue())));
    const line = /First frame presented (\d+) ms/.exec(nativeRun(['--frame-time', '0.02', '--max-seconds', '0.1']).output);
    nativeFirst.push(Number(line[1]));
  }
  rows.push(['navigation to first frame (median of ' + runs + ')', Math.round(median(webFirst)) + ' ms',
    'desktop: ' + median(nativeFirst) + ' ms from the process start (' + (median(webFirst) / median(nativeFirst)).toFixed(1) + ' x)']);

  // Frame time and memory while the autopilot flies.
  const web = await withPage(server.address, '?autopilot=expert', async (page) => {
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    await page.waitForFunction(() => window.Module && Module.firstFrameAt);
    await page.waitForTimeout(5000);
    const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    const countFrames = () => page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const started = performance.now();
      const tick = () => (performance.now() - started < 10000 ? (++frames, requestAnimationFrame(tick)) : done({ frames, ms: performance.now() - started }));
      requestAnimationFrame(tick);
    }));
    const busyBefore = await metric('TaskDuration');
    const counted = await countFrames();
    const busy = (await metric('TaskDuration')) - busyBefore;
    await page.waitForTimeout(45000);
    const wasmHeap = await page.evaluate(() => Module.HEAPU8.length);
    const jsHeap = await metric('JSHeapUsedSize');
    const rss = processTreeRss('--softland-measure=' + scratch);
    return { frameMs: counted.ms / counted.frames, busyMs: (busy * 1000) / counted.frames, wasmHeap, jsHeap, rss };
  });
  const frames = 1200;
  const native = nativeRun(['--autopilot', '--frame-time', String(1 / 60), '--max-seconds', String(frames / 60)]);
  const nativeFrameMs = (native.seconds * 1000) / frames;
  rows.push(['frame time, autopilot flying, 540 x 960', web.frameMs.toFixed(1) + ' ms (main thread busy ' + web.busyMs.toFixed(1) + ' ms)',
    'desktop on llvmpipe, unpaced: ' + nativeFrameMs.toFixed(1) + ' ms (Chromium waits for its 60 Hz frame)']);
  rows.push(['page memory after 60 s of play', (web.rss / 1e6).toFixed(0) + ' MB (PSS) in all of Chromium\'s processes',
    'wasm heap ' + (web.wasmHeap / 1e6).toFixed(0) + ' MB, JS heap ' + (web.jsHeap / 1e6).toFixed(1) + ' MB']);
} finally {
  server.stop();
}

console.log('| figure | measured | next to |\n|---|---|---|');
for (const row of rows) console.log('| ' + row.join(' | ') + ' |');
