// The online services over the browser's fetch, against the development server on another origin
// (which allows the page, see devserver/): the remote tuning is fetched and activated as on the desktop.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { devices, launchBrowser, nextEvent, openGame, root, startServer } from './harness.mjs';

const devserverProgram = process.env.SOFTLAND_DEVSERVER || join(root, 'build/devserver/softland-devserver');

let server;
let devserver;
let browser;
before(async () => {
  server = await startServer();
  const child = spawn(devserverProgram, ['--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((done) => child.stdout.on('data', (chunk) => {
    const match = /softland-devserver on (http:\/\/[\d.:]+)/.exec(chunk.toString());
    if (match) done(match[1]);
  }));
  devserver = { base, stop: () => child.kill() };
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  devserver?.stop();
  server?.stop();
});

test('the remote tuning comes over fetch from another origin', async () => {
  const context = await browser.newContext(devices.desktop);
  const query = '?events=1&remote-config=' + encodeURIComponent(devserver.base + '/tuning.json');
  const game = await openGame(context, server.address + query);
  const activated = await nextEvent(game, (event) => event.event === 'config_activated', true);
  assert.equal(activated.values.gameplay_speed, '1.0');
  assert.deepEqual(game.errors, []);
  await context.close();
});
