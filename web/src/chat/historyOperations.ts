import { createAppThunk } from '../store/createAppThunk';
import { lumentrixApiOf } from '../store/appServices';
import { generateId } from '../shared/utils/generateId';
import { toCommand } from '../shared/records/assistantRecord';
import type { AuthUser } from '../shared/records/userProfile';
import { openCommand } from '../store/openCommand';
import { buildContextHeaders } from '../http/contextHeaders';
import type { AppData } from '../http/desktopHeaders';
import { LlmAppType } from '../shared/records/llmAppType';
import { userContextHeaderValues } from '../http/contextHeaders';
import { buildChatRequest, chatRejection } from './chatRequest';
import { delay } from './conversationEvent';
import type { ConversationList, QueryExecution } from '../shared/records/historyRecords';
import { addMessage, questionFailed } from './historyActions';
import { readAnswerStream } from './readAnswerStream';

const segment = encodeURIComponent;

const isAbort = (error: unknown) => (error as { name?: unknown } | null)?.name === 'AbortError';

/** A question that names no assistant: it is never sent. */
export class NoAssistantError extends Error {
  constructor() {
    super('No assistant to ask');
    this.name = 'NoAssistantError';
  }
}

export interface SendMessageArg {
  organizationId?: string;
  llmAppId: string;
  llmAppType?: string;
  query: string;
  conversationId?: string;
  conversationEntityId?: string;
  llmAppPublic?: boolean | null;
  webSearchEnabled?: boolean;
  requestId?: string;
  user?: Partial<AuthUser> | null;
  customParams?: object | null;
  /**
   * The assistant's fields once its settings have arrived (its type decides the address); the
   * question shows at once and the request waits for them.
   */
  assistantSettings?: (signal: AbortSignal) => Promise<AssistantSettings>;
}

export type AssistantSettings = Partial<Pick<SendMessageArg, 'organizationId' | 'llmAppId' | 'llmAppType'>>;

/** Rejects with an "AbortError" once `signal` fires. */
function abortable<T>(promise: Promise<T>, signal: AbortSignal): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const aborted = () => reject(new DOMException('The question was stopped', 'AbortError'));
    if (signal.aborted) return aborted();
    signal.addEventListener('abort', aborted, { once: true });
    promise.then(resolve, reject).finally(() => signal.removeEventListener('abort', aborted));
  });
}

interface StateWithDesktop {
  userContext?: { desktopInfos?: AppData | null };
}

/**
 * Adds the question, sends it and fulfils once ok response headers have arrived; the answer
 * body is then read into the history by its own loop.
 */
export const sendMessage = createAppThunk(
  'history/sendMessage',
  async (arg: SendMessageArg, { dispatch, getState, extra, signal, rejectWithValue }) => {
    const questionId = generateId();
    dispatch(
      addMessage({
        type: 'human',
        text: arg.query,
        llmAppId: arg.llmAppId,
        id: questionId,
        conversationId: arg.conversationId,
        conversationEntityId: arg.conversationEntityId,
        requestId: arg.requestId,
      }),
    );
    try {
      const settled = {
        ...arg,
        ...(arg.assistantSettings ? await abortable(arg.assistantSettings(signal), signal) : {}),
      };
      if (!settled.llmAppId) {
        dispatch(questionFailed({ id: questionId, failure: 'noAssistant' }));
        return rejectWithValue(new NoAssistantError());
      }
      await delay(50);
      const { url, init } = buildChatRequest(
        { ...settled, desktopInfos: (getState() as StateWithDesktop).userContext?.desktopInfos },
        extra.chatHosts(),
      );
      const request = { ...init, signal };
      const response =
        settled.llmAppType !== LlmAppType.WORKFLOW && arg.llmAppPublic === true
          ? await extra.fetch()(url, request)
          : await extra.fetchWithRefresh()(url, request);
      if (!response.ok) {
        const rejection = await chatRejection(response);
        dispatch(questionFailed({ id: questionId, failure: 'refused', failureStatus: response.status }));
        return rejectWithValue(rejection);
      }
      void readAnswerStream({
        response,
        llmAppId: settled.llmAppId,
        signal,
        conversationEntityId: arg.conversationEntityId,
        requestId: arg.requestId,
        dispatch,
        onSuggestedCommand: (command) => dispatch(openCommand(toCommand(command))),
      });
      return undefined;
    } catch (error) {
      // A question its user stopped is no failure.
      if (!isAbort(error)) dispatch(questionFailed({ id: questionId, failure: 'unreachable' }));
      return rejectWithValue(error);
    }
  },
);

export interface GetConversationsArg {
  llmAppIds: string[];
  organizationId?: string;
  size?: number;
  page?: number;
  userId?: string;
}

export const getConversations = createAppThunk(
  'history/getConversations',
  async (
    { llmAppIds, organizationId, size = 5, page = 1, userId = '' }: GetConversationsArg,
    { extra, rejectWithValue },
  ) => {
    const apps = llmAppIds.map((id) => `llm_app_ids=${segment(id)}`).join('&');
    try {
      const { data } = await lumentrixApiOf(extra).get<ConversationList>(
        `/users/${segment(userId)}/conversations?${apps}&page=${page}&size=${size}&sort=-modified_at`,
        { headers: buildContextHeaders({ organizationId }) },
      );
      return data;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export interface GetConversationMessagesArg {
  conversationId: string;
  organizationId?: string;
}

export const getConversationMessages = createAppThunk(
  'history/getConversationMessages',
  async ({ conversationId, organizationId }: GetConversationMessagesArg, { extra, rejectWithValue }) => {
    try {
      const { data } = await lumentrixApiOf(extra).get<{ items: QueryExecution[] }>(
        `/conversations/${segment(conversationId)}/query-executions?page=1&size=5`,
        { headers: buildContextHeaders({ organizationId }) },
      );
      return data.items;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export interface SendFeedbackArg {
  feedback: number;
  llmAppId: string;
  queryExecutionId: string;
  organizationId?: string;
  user?: Partial<AuthUser> | null;
  messageId: string;
}

export const sendFeedback = createAppThunk(
  'history/sendFeedback',
  async (
    { feedback, llmAppId, queryExecutionId, organizationId, user }: SendFeedbackArg,
    { extra, rejectWithValue },
  ) => {
    try {
      await lumentrixApiOf(extra).post(
        `/apps/${segment(llmAppId)}/query-executions/${segment(queryExecutionId)}/feedback`,
        { feedback },
        { headers: buildContextHeaders({ organizationId, ...userContextHeaderValues(user) }) },
      );
      return undefined;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);
