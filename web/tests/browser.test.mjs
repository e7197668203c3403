// The page in Debian's Chromium at a phone's, a tablet's and a desktop's size: it loads with no console
// error and shows the menu as the desktop game draws it; a tap on START starts an attempt and a held
// finger (Space on the desktop) fires the engine; the expert autopilot lands the first mission and
// unlocks the next, which a reload keeps; and once visited, the page starts again offline.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { artifacts, devices, launchBrowser, nativeMenu, nextEvent, openGame, pictureDifference, startServer } from './harness.mjs';

// The menu's stars twinkle and its glows pulse, and the browser's frame is not the capture's exact
// moment, so the pictures differ a little everywhere; a wrong layout, a missing texture or text differs
// by far more (an empty canvas: about 60).
const menuTolerance = 8;
// The capture is taken once the loading canvas has faded (it is gone 1.5 s after the menu comes in).
const menuSettles = 2;

let server;
let browser;
before(async () => {
  mkdirSync(artifacts, { recursive: true });
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const isMenu = (event) => event.event === 'scene_loaded' && event.mode === 'menu';

// A finger where there is a touch screen; else the mouse for a tap and Space for a hold, since the
// engine fires on Space or a touch.
async function press(game, device, x, y, holdUntil, hold = false) {
  if (device.hasTouch) {
    const touch = await game.page.context().newCDPSession(game.page);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await holdUntil();
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await touch.detach();
  } else if (hold) {
    await game.page.keyboard.down(' ');
    await holdUntil();
    await game.page.keyboard.up(' ');
  } else {
    await game.page.mouse.move(x, y);
    await game.page.mouse.down();
    await holdUntil();
    await game.page.mouse.up();
  }
}

for (const [name, device] of Object.entries(devices)) {
  test(name + ': menu, a tap on START, the engine fired by a held press', async () => {
    const { width, height } = device.viewport;
    const nativeCapture = join(artifacts, name + '-native.png');
    const ui = nativeMenu(width, height, menuSettles, nativeCapture);
    const start = ui.buttons.find((button) => button.name === 'START');
    assert.ok(start, 'the desktop game shows no START button at this size');

    const context = await browser.newContext(device);
    const game = await openGame(context, server.address + '?events=1');
    await nextEvent(game, isMenu, true);
    await game.page.waitForTimeout(menuSettles * 1000);
    const webCapture = join(artifacts, name + '-web.png');
    await game.page.screenshot({ path: webCapture });
    const difference = await pictureDifference(browser, webCapture, nativeCapture);
    console.log(name + ': the menu differs from the desktop capture by ' + difference.toFixed(2) + ' of 255');
    assert.ok(difference < menuTolerance, 'the menu differs from the desktop capture by ' + difference.toFixed(2));

    const started = nextEvent(game, (event) => event.event === 'level_started');
    await press(game, device, start.x * width, (1 - start.y) * height, async () => {});
    await started;
    const thrust = nextEvent(game, (event) => event.event === 'sound' && event.clip === 'Thrust');
    await press(game, device, width / 2, height / 2, () => thrust, true);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test(name + ': the autopilot unlocks the next mission, a reload keeps it, offline too', async () => {
    const context = await browser.newContext(device);
    const game = await openGame(context, server.address + '?events=1&autopilot=expert');
    const ended = await nextEvent(game, (event) => event.event === 'attempt_ended', true);
    assert.equal(ended.success, true);
    assert.equal(ended.max_unlocked_level, 2);
    // The next menu comes in after the stored progress was written, and its frame copies it.
    await nextEvent(game, isMenu);
    await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    const reloaded = nextEvent(game, isMenu);
    await game.page.reload();
    assert.equal((await reloaded).level, 1, 'the reload lost the unlocked mission');

    await context.setOffline(true);
    const offline = nextEvent(game, isMenu);
    await game.page.reload();
    assert.equal((await offline).level, 1);
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}
