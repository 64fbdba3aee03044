// Failure switches: each holds until it is changed or cleared. A status switch makes the
// named request answer that HTTP status instead of its normal answer.

export class SwitchError extends Error {}

const isStatus = (value) => /^[1-5]\d\d$/.test(value);
const isSeconds = (value) => /^[1-9]\d{0,6}$/.test(value);
const isFlag = (value) => value === 'true';
const isResourceName = (value) => /^[\w.-]{1,64}$/.test(value);

const RULES = {
  // authorization-code exchange at the token endpoint
  token: isStatus,
  // refresh grant at the token endpoint
  refresh: isStatus,
  // identity-and-access: the user profile and the organisation by slug
  profile: isStatus,
  organization: isStatus,
  // the user's "chat" role sits under this resource instead of the assistant platform's
  chatRoleResource: isResourceName,
  // assistant API: the organisation's configuration, theme and chat configuration, and an
  // assistant's public flag, chat configuration, the chat configurations by id and settings
  organizationConfig: isStatus,
  theme: isStatus,
  chatConfig: isStatus,
  isPublic: isStatus,
  appChatConfig: isStatus,
  appChatConfigs: isStatus,
  appConfig: isStatus,
  // "true": the organisation's chat configuration lists no assistant
  emptyApps: isFlag,
  // the chat request (assistant API and workflow gateway) answers this status with a `detail`
  chat: isStatus,
  // the streamed answer: a named one or that many frames of a long markdown text
  answer: (value) =>
    [
      'default',
      'webSearch',
      'hostile',
      'images',
      'sources',
      'suggestSource',
      'suggestRecords',
      'markdown',
      'leaveWindow',
      'unclosedTags',
      'unclosedTagsLarge',
      'foreignImage',
      'disguisedLink',
    ].includes(value) || /^[1-9]\d{0,4}$/.test(value),
  // the origin of the foreign image of the `foreignImage` answer: a loopback http origin
  foreignOrigin: (value) => /^http:\/\/(127\.0\.0\.1|localhost):[1-9]\d{0,4}$/.test(value),
  // the citation markers of the long markdown text (a count of frames as `answer`)
  answerMarkers: (value) => /^\d{1,5}$/.test(value),
  // how the answer is written: per frame (default), all together, or every N bytes
  answerWrites: (value) => value === 'frame' || value === 'all' || /^[1-9]\d{0,5}$/.test(value),
  // milliseconds between two writes of the answer (default 20)
  answerPace: (value) => /^\d{1,5}$/.test(value),
  // after the answer: end the body (default), keep it open, or break the connection halfway
  answerEnd: (value) => ['end', 'stall', 'break'].includes(value),
  // an answer's citation list: this status, or "invalid" for a record in place of the list
  citations: (value) => isStatus(value) || value === 'invalid',
  // one marker's citation: this status, or "empty" for an empty body
  citation: (value) => isStatus(value) || value === 'empty',
  // the file-header service: this status, or "hang" for no answer at all
  headers: (value) => isStatus(value) || value === 'hang',
  // milliseconds the conversation list waits before it answers
  listDelay: (value) => /^\d{1,5}$/.test(value),
  // "auto" signs the test user in at once; "form" shows a sign-in page with a button; "deny"
  // sends the sign-in back with error=access_denied, as when the user cancels; "handover" hands
  // the sign-in to the organisation's identity provider on another origin, which signs in at once
  login: (value) => ['auto', 'form', 'deny', 'handover'].includes(value),
  // document store: the status of each request and the milliseconds it waits before answering
  ...Object.fromEntries(
    ['documentsUpload', 'documentsList', 'documentRead', 'documentEnable', 'documentDisable', 'documentDelete'].flatMap(
      (name) => [
        [name, isStatus],
        [`${name}Delay`, (value) => /^\d{1,6}$/.test(value)],
      ],
    ),
  ),
  // the processing error code a document ends in (status ERROR) in place of CREATED
  documentErrorCode: (value) => /^[A-Z_]{1,80}$/.test(value),
  // a file of this name is refused by the upload
  refusedFile: (value) => value.length > 0 && value.length <= 255,
  // the enabled tokens an enable may not go beyond (409)
  documentTokenLimit: (value) => /^\d{1,9}$/.test(value),
  // assistant API: the assistant documents' list, upload and delete
  assistantDocuments: isStatus,
  // connect API: the installed-connector list answers this status
  connectorList: isStatus,
  // connector call, record creation: this status, an empty 200 body, a body that is no JSON, or
  // a 200 without `externalId`
  createRecordAnswer: (value) => isStatus(value) || ['empty', 'notJson', 'noExternalId'].includes(value),
  // connector call, records: this status, an empty list, a body that is no JSON, a record in
  // place of the list, or the requester-not-found answer
  getRecordsAnswer: (value) =>
    isStatus(value) || ['emptyList', 'notJson', 'notList', 'requesterNotFound'].includes(value),
  // the user profile's attributes also hold this text, as `city`
  profileAttribute: (value) => value.length > 0 && value.length <= 100,
  // the chat request: milliseconds between the response headers and the first frame, or no
  // answer at all ("hang")
  firstFrameDelay: (value) => /^\d{1,6}$/.test(value),
  chatAnswer: (value) => value === 'hang',
  // lifetime of newly issued access tokens
  accessTokenTtl: isSeconds,
};

export function createSwitches() {
  let values = {};
  return {
    get(name) {
      return values[name];
    },
    all() {
      return { ...values };
    },
    /** Merges `changes` (name -> text, or null to remove one); refuses unknown names or values. */
    set(changes) {
      if (!changes || typeof changes !== 'object' || Array.isArray(changes)) {
        throw new SwitchError('switches must be a JSON object');
      }
      const next = { ...values };
      for (const [name, raw] of Object.entries(changes)) {
        const rule = RULES[name];
        if (!rule) throw new SwitchError(`unknown switch "${name}"`);
        if (raw === null) {
          delete next[name];
          continue;
        }
        const value = String(raw);
        if (!rule(value)) throw new SwitchError(`invalid value "${value}" for switch "${name}"`);
        next[name] = value;
      }
      values = next;
    },
    clear() {
      values = {};
    },
  };
}

/** The status a status switch asks for, as a number, or undefined. */
export function switchedStatus(switches, name) {
  const value = switches.get(name);
  return value === undefined ? undefined : Number(value);
}
