import { createAppThunk } from '../store/createAppThunk';
import { lumentrixApiOf } from '../store/appServices';
import type { AuthUser } from '../shared/records/userProfile';
import { userContextHeaderValues } from '../http/contextHeaders';
import { buildContextHeaders } from '../http/contextHeaders';
import { withDisplayModes } from './displayModes';
import { groupSources, toSourceName } from './sourceNames';
import type { ApiCitation, Citation, GroupedSource } from './sourceRecords';
import { headerCheckOf } from './sourcesServices';

const segment = encodeURIComponent;

export interface GetSourcesArg {
  llmAppId: string;
  queryExecutionId: string;
  organizationId?: string;
  user?: Partial<AuthUser> | null;
}

export interface GetCitationArg {
  llmAppId: string;
  queryExecutionId: string;
  organizationId?: string;
  sourceNumber: string;
  sourcePosition: string;
}

const executionPath = (llmAppId: string, queryExecutionId: string) =>
  `/apps/${segment(llmAppId)}/query-executions/${segment(queryExecutionId)}`;

/** A citations answer that is no list. */
export interface InvalidSourcesAnswer {
  error: 'Invalid sources answer';
  details: unknown;
}

export const getSources = createAppThunk<GroupedSource[], GetSourcesArg>(
  'sources/getSources',
  async ({ llmAppId, queryExecutionId, organizationId, user }, { extra, rejectWithValue }) => {
    let answer: unknown;
    try {
      const headers = buildContextHeaders({ organizationId, responseFormat: 'json', ...userContextHeaderValues(user) });
      ({ data: answer } = await lumentrixApiOf(extra).post(
        `${executionPath(llmAppId, queryExecutionId)}/citations`,
        {},
        { headers },
      ));
    } catch (error) {
      return rejectWithValue(error);
    }
    if (!Array.isArray(answer))
      return rejectWithValue({ error: 'Invalid sources answer', details: answer } satisfies InvalidSourcesAnswer);
    return withDisplayModes(groupSources(answer), headerCheckOf(extra));
  },
);

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The citation of one marker with its display mode; nothing for an empty or unreadable body. */
export const getCitation = createAppThunk<Omit<Citation, 'disabled'> | undefined, GetCitationArg>(
  'sources/getCitation',
  async ({ llmAppId, queryExecutionId, organizationId, sourceNumber, sourcePosition }, { extra, rejectWithValue }) => {
    let answer: unknown;
    try {
      const query = `source_number=${segment(sourceNumber)}&source_position=${segment(sourcePosition)}`;
      const headers = buildContextHeaders({ organizationId, responseFormat: 'json' });
      ({ data: answer } = await lumentrixApiOf(extra).get(
        `${executionPath(llmAppId, queryExecutionId)}/sources/citations?${query}`,
        { headers },
      ));
    } catch (error) {
      return rejectWithValue(error);
    }
    if (!isRecord(answer)) return undefined;
    const citation = answer as ApiCitation;
    const { name, url } = toSourceName(citation);
    const page =
      typeof citation.page_number === 'number' || typeof citation.page_number === 'string'
        ? citation.page_number
        : undefined;
    const [withMode] = await withDisplayModes([{ name, url, page }], headerCheckOf(extra));
    return withMode;
  },
);
