#!/usr/bin/env node
// updater-config.mjs <config.json> <out.json> <endpoint> <minisign .pub file> [insecure]:
// the configuration document with another updater endpoint and public key, for test programs.
// "insecure" also sets dangerousInsecureTransportProtocol.
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

/** The text of the configuration document `source` with that updater endpoint and key. */
export function updaterConfig(source, endpoint, publicKeyFile, insecure) {
  const config = JSON.parse(readFileSync(source, 'utf8'));
  const updater = config.plugins.updater;
  updater.endpoints = [endpoint];
  updater.pubkey = readFileSync(publicKeyFile).toString('base64');
  if (insecure === 'insecure') updater.dangerousInsecureTransportProtocol = true;
  return `${JSON.stringify(config, null, 2)}\n`;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [source, target, endpoint, publicKeyFile, insecure] = process.argv.slice(2);
  if (!publicKeyFile) {
    console.error('usage: updater-config.mjs <config.json> <out.json> <endpoint> <minisign .pub file> [insecure]');
    process.exit(2);
  }
  writeFileSync(target, updaterConfig(source, endpoint, publicKeyFile, insecure));
}
