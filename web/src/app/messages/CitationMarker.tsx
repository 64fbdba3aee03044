/** The place of an answer's citation button: the marker as it was written. */
export function CitationMarker({
  sourceNumber,
}: {
  messageId?: string;
  sourceNumber?: string;
  sourcePosition?: string;
}) {
  return <>[{sourceNumber}]</>;
}
