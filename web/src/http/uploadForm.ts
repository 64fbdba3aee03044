import type { AxiosRequestConfig } from 'axios';

/** One "documents" part per file. */
export function uploadForm(files: readonly File[]): FormData {
  const form = new FormData();
  for (const file of files) form.append('documents', file, file.name);
  return form;
}

/**
 * An upload's request settings: no time-out, and no Content-Type of our own, so that the
 * browser writes "multipart/form-data" with the boundary of the body it sends.
 */
export function uploadRequestConfig(headers: Record<string, string>): AxiosRequestConfig {
  return { headers: { ...headers, 'Content-Type': undefined }, timeout: 0 };
}
