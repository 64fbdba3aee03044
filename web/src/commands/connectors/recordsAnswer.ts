import { isRecord, recordOf, textOf, textOrNumberOf } from '../../shared/utils/apiFields';
import { isSuccess, type ConnectorAnswer } from './connectorCall';

// The records answer: the list on success, else the error and its detail.

export interface ConnectorRecord {
  externalId?: string;
  date?: Date;
  title?: string;
  description?: string;
  recordUrl?: string;
}

export type RecordsResult = { records: ConnectorRecord[] } | { error: true; detail?: string };

export const REQUESTOR_NOT_FOUND = 'CONNECTORS_REQUESTOR_NOT_FOUND';

function dateOf(value: unknown): Date | undefined {
  if (typeof value !== 'string' && typeof value !== 'number') return undefined;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? undefined : date;
}

/** One record of the answer; a field of the wrong type or a date that does not parse is left out. */
function toConnectorRecord(value: unknown): ConnectorRecord | undefined {
  if (!isRecord(value)) return undefined;
  const record: ConnectorRecord = {
    externalId: textOrNumberOf(value.externalId),
    date: dateOf(value.date),
    title: textOf(value.title),
    description: textOf(value.description),
    recordUrl: textOf(value.recordUrl),
  };
  return Object.fromEntries(
    Object.entries(record).filter(([, field]) => field !== undefined && field !== ''),
  ) as ConnectorRecord;
}

/** A 2xx list is the records; a 2xx that is no list, another status or an unreadable body an error. */
export function recordsResultOf(answer: ConnectorAnswer): RecordsResult {
  if (!answer.readable) return { error: true };
  if (isSuccess(answer.status)) {
    if (!Array.isArray(answer.body)) return { error: true };
    return {
      records: answer.body.map(toConnectorRecord).filter((record): record is ConnectorRecord => record !== undefined),
    };
  }
  const code = textOf(recordOf(answer.body).errorCode);
  return code === undefined ? { error: true } : { error: true, detail: code };
}
