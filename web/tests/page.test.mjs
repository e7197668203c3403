// What only a page has: two tabs never play on the stored progress at once (the second waits, says
// why, and starts once the first is closed), the browser's back gesture is the game's back key, and a
// browser without WebGL 2 is told so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { browserArguments, chromiumPath, devices, launchBrowser, nextEvent, openGame, startServer } from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

test('a second tab waits for the first to close', async () => {
  const context = await browser.newContext(devices.desktop);
  const first = await openGame(context, server.address + '?events=1');
  await nextEvent(first, (event) => event.event === 'scene_loaded', true);
  const second = await openGame(context, server.address + '?events=1');
  await second.page.waitForFunction(() => document.getElementById('status').textContent.includes('another tab'));
  assert.deepEqual(second.events, [], 'the second tab started while the first one played');
  await first.page.close();
  await nextEvent(second, (event) => event.event === 'scene_loaded', true);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test('the back gesture is the back key: at the menu it ends the run', async () => {
  const context = await browser.newContext(devices.phone);
  const game = await openGame(context, server.address + '?events=1');
  await nextEvent(game, (event) => event.event === 'scene_loaded', true);
  const summary = nextEvent(game, (event) => event.event === 'summary');
  await game.page.evaluate(() => history.back());
  await summary;
  await game.page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('without WebGL the page says what is missing', async () => {
  const bare = await chromium.launch({ executablePath: chromiumPath(), args: [...browserArguments, '--disable-webgl'] });
  const page = await bare.newPage();
  await page.goto(server.address);
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await page.textContent('#message-text'), /WebGL 2/);
  await bare.close();
});
