import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { selectInProgress } from '../../store/loaderSlice';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { sendFeedback } from '../../chat/historyOperations';
import type { Message } from '../../shared/records/historyRecords';

/** Sends a rating of the answer for the current assistant and the signed-in user. */
export function useFeedback(message: Message) {
  const dispatch = useAppDispatch();
  const { organizationId, llmAppId } = useCurrentAssistant();
  const user = useAppSelector((state) => state.auth.user);
  const loading = useAppSelector((state) => selectInProgress(state, sendFeedback));
  const send = (feedback: number) =>
    dispatch(
      sendFeedback({
        feedback,
        organizationId,
        llmAppId: llmAppId ?? '',
        queryExecutionId: message.queryExecutionId ?? message.id,
        messageId: message.id,
        user,
      }),
    );
  return { send, loading };
}
