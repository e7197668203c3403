// Kills the browser while the game stores progress, and checks what a later start finds, as
// scripts/killtest does for the desktop: the stored prefs still parse, no unlocked level or high score
// went backwards, and no stray or temporary file was stored. The kills alternate between the whole
// browser (SIGKILL of every process of its profile) and closing the tab, at seeded random moments while
// the novice autopilot, sped up, crashes and lands over and over. After every profile's kills a clean
// start must find and keep everything. Profiles run side by side.
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { browserArguments, chromiumPath, nextEvent, startServer } from './harness.mjs';

// The fastest game the tuning allows: an attempt ends every eight seconds or so.
const tuning = JSON.stringify({ gameplay_speed: 5, lowering_min_retries: 2, rewardedads_min_percentage: 10 });
const killsPerProfile = 10;
const profilesAtOnce = 3;
const maxDelayMs = 12000;
// A small screen: the kills are about storage, and a small canvas leaves the processor to the game.
const device = { viewport: { width: 270, height: 480 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const storedNames = new Set(['prefs.json']);

// A small seeded generator (mulberry32), so that a failing run can be repeated.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function launch(profile) {
  return chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args: browserArguments, ...device });
}

// Every process started with this profile; found by the profile's own folder, so nothing else is hit.
function processesOf(profile) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readFileSync(join('/proc', entry, 'cmdline'), 'utf8').includes('--user-data-dir=' + profile)) found.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return found;
}

// What IndexedDB holds for the game, read from a page of the same origin that is not the game.
async function storedFiles(address, profile) {
  const context = await launch(profile);
  const page = await context.newPage();
  await page.goto(address + 'manifest.webmanifest');
  const files = await page.evaluate(() => new Promise((done, failed) => {
    const request = indexedDB.open('softland', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files', { keyPath: 'path' });
    request.onerror = () => failed(String(request.error));
    request.onsuccess = () => {
      const all = request.result.transaction('files').objectStore('files').getAll();
      all.onsuccess = () => done(all.result.map((record) => ({ path: record.path, text: new TextDecoder().decode(record.data) })));
      all.onerror = () => failed(String(all.error));
    };
  }));
  await context.close();
  return files;
}

function check(files, previous) {
  const problems = [];
  let stored = {};
  for (const file of files) {
    if (!storedNames.has(file.path)) problems.push('stray file ' + file.path);
  }
  const prefs = files.find((file) => file.path === 'prefs.json');
  if (prefs) {
    try {
      stored = JSON.parse(prefs.text);
    } catch (error) {
      problems.push('prefs.json does not parse: ' + error.message);
    }
    if (typeof stored !== 'object' || Object.values(stored).some((value) => !Number.isInteger(value))) {
      problems.push('prefs.json is not an object of whole numbers');
      stored = {};
    }
  } else if (Object.keys(previous).length > 0) {
    problems.push('prefs.json is gone');
  }
  for (const [key, value] of Object.entries(previous)) {
    if (key !== 'MaxUnlockedLevel' && !key.startsWith('Highscore_')) continue;
    if (!(key in stored)) problems.push(key + ' was lost (was ' + value + ')');
    else if (stored[key] < value) problems.push(key + ' went back from ' + value + ' to ' + stored[key]);
  }
  assert.deepEqual(problems, []);
  return Object.keys(stored).length > 0 ? stored : previous;
}

async function killOnce(address, profile, seed, delayMs, closeTabOnly) {
  const context = await launch(profile);
  const page = await context.newPage();
  const game = { events: [], waiters: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (!text.startsWith('{')) return;
    const event = JSON.parse(text);
    game.events.push(event);
    game.waiters = game.waiters.filter((waiter) => !waiter(event));
  });
  const query = '?events=1&autopilot=novice&seed=' + seed + '&tuning=' + encodeURIComponent(tuning);
  await page.goto(address + query);
  await nextEvent(game, (event) => event.event === 'scene_loaded', true);
  await page.waitForTimeout(delayMs);
  if (closeTabOnly) {
    await page.close({ runBeforeUnload: false });
    await context.close();
  } else {
    for (const pid of processesOf(profile)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    await context.close().catch(() => {});
  }
  return game.events.filter((event) => event.event === 'attempt_ended').length;
}

// A clean start keeps what is stored: the menu comes in on the mission after the last unlocked one.
async function cleanStart(address, profile, stored) {
  const context = await launch(profile);
  const page = await context.newPage();
  const game = { events: [], waiters: [], errors: [] };
  page.on('console', (message) => {
    if (message.type() === 'error') game.errors.push(message.text());
    const text = message.text();
    if (!text.startsWith('{')) return;
    const event = JSON.parse(text);
    game.events.push(event);
    game.waiters = game.waiters.filter((waiter) => !waiter(event));
  });
  await page.goto(address + '?events=1');
  const menu = await nextEvent(game, (event) => event.event === 'scene_loaded', true);
  await context.close();
  assert.deepEqual(game.errors, []);
  const unlocked = stored.MaxUnlockedLevel || 1;
  assert.equal(menu.level, unlocked - 1, 'a clean start came in on another mission than the last unlocked one');
}

async function runProfile(address, kills, next, log) {
  const profile = mkdtempSync(join(tmpdir(), 'softland-killtest-'));
  let stored = {};
  let attempts = 0;
  try {
    for (const { number, seed, delay, closeTabOnly } of kills) {
      attempts += await killOnce(address, profile, seed, delay, closeTabOnly);
      stored = check(await storedFiles(address, profile), stored);
      log('kill ' + number + (closeTabOnly ? ' (tab closed' : ' (browser killed') + ' after ' + delay + ' ms): stored ' + JSON.stringify(stored));
    }
    await cleanStart(address, profile, stored);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
  return attempts;
}

// KILLS kills in profiles of ten, a few profiles at a time; the number of attempts that ended before a
// kill, to show that the kills met the writes.
export async function runKillTest(kills, seed = 13, log = () => {}) {
  const server = await startServer();
  const next = random(seed);
  const plan = Array.from({ length: kills }, (_, index) =>
    ({ number: index + 1, seed: index + 1, delay: Math.floor(next() * maxDelayMs), closeTabOnly: index % 2 === 1 }));
  let attempts = 0;
  try {
    for (let first = 0; first < kills; first += killsPerProfile * profilesAtOnce) {
      const batch = [];
      for (let start = first; start < Math.min(kills, first + killsPerProfile * profilesAtOnce); start += killsPerProfile)
        batch.push(runProfile(server.address, plan.slice(start, Math.min(kills, start + killsPerProfile)), next, log));
      for (const count of await Promise.all(batch)) attempts += count;
    }
  } finally {
    server.stop();
  }
  return attempts;
}
