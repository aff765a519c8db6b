// Debian's Chromium, headless, for the page's tests and its benchmark.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import puppeteer from 'puppeteer-core';

// Chromium from CHROMIUM, else Debian's.
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// A new browser with a new empty profile. Nothing of the network is reached: the page needs none.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'catena-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium will not start as root with its sandbox on; users are not root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromiumPath, args, headless: true });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}
