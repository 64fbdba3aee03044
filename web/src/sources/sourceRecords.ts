// The records of an answer's sources, as the assistant API writes them and as the store keeps them.

/** How a source can be shown: in the side panel's frame, as an outside link, or as its name only. */
export type DisplayMode = 'panel' | 'link' | 'text';

/** One element of an answer's citation list. */
export interface ApiSourceCitation {
  document_name?: unknown;
  document_title?: unknown;
  document_url?: unknown;
  web_search_url?: unknown;
  chunk_page_start?: unknown;
  chunk_page_end?: unknown;
}

/** The citation of one marker. */
export interface ApiCitation {
  document_name?: unknown;
  document_title?: unknown;
  document_url?: unknown;
  web_search_url?: unknown;
  page_number?: unknown;
}

export interface GroupedSource {
  name: string;
  url?: string;
  pages: number[];
  displayMode?: DisplayMode;
}

export interface Citation {
  name?: string;
  url?: string;
  page?: string | number;
  displayMode?: DisplayMode;
  disabled: boolean;
}

export interface SourceEntry {
  queryExecutionId: string;
  sources?: GroupedSource[];
  citations?: Record<string, Citation>;
}

/** What the files service says of an address's server. */
export interface FileHeaders {
  frameOptions?: string;
  contentType?: string;
}
