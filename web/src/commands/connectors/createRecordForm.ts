import { recordOf, textOrNumberOf } from '../../shared/utils/apiFields';
import type { FeatureConfig } from '../installedConnector';

// The record form's values, validation, request body and answer, apart from its view.

export type FieldName = 'title' | 'description';
const FIELD_NAMES: readonly FieldName[] = ['title', 'description'];

export type RecordValues = Partial<Record<FieldName, string>>;
export type RecordErrors = Partial<Record<FieldName, true>>;

/** The form's first values: both empty, replaced by the text values among `defaultValues`. */
export function initialValues(defaultValues: Record<string, unknown> | undefined | null): RecordValues {
  const values: RecordValues = { title: '', description: '' };
  for (const name of FIELD_NAMES) {
    const value = defaultValues?.[name];
    if (typeof value === 'string') values[name] = value;
  }
  return values;
}

/** A shown field whose setting is required and whose value is empty is in error. */
export function validateRecord(values: RecordValues, fields: FeatureConfig['fields']): RecordErrors {
  const errors: RecordErrors = {};
  for (const name of FIELD_NAMES) {
    const setting = fields?.[name];
    if (setting?.enabled && setting.required && !values[name]) errors[name] = true;
  }
  return errors;
}

export interface Requester {
  userEmail?: string;
  userLogin?: string;
}

/** The record-creation call's body: the values present, then the requester. */
export function createRecordBody(values: RecordValues, { userEmail, userLogin }: Requester) {
  const request: Record<string, string | undefined> = {};
  for (const name of FIELD_NAMES) if (values[name] !== undefined) request[name] = values[name];
  return { action: 'CREATE_RECORD', request: { ...request, userEmail, userLogin } };
}

/** The new record's number when the answer names one (a non-empty text or a number). */
export function externalIdOf(body: unknown): string | undefined {
  const id = textOrNumberOf(recordOf(body).externalId);
  return id === '' ? undefined : id;
}
