// The records list's own rules, added once to the end of the page's head when its piece loads.
const RULES = `
.ggl-card__container { display: flex; flex-direction: column; gap: 0.8rem; }
.ggl-card__description .tvq-key-value__value {
  display: -webkit-box;
  -webkit-box-orient: vertical;
  -webkit-line-clamp: 5;
  line-clamp: 5;
  overflow: hidden;
  overflow-wrap: anywhere;
}
.ggl-list { list-style-type: disc; padding-inline-start: 2rem; }
`;

export function addRecordsStyle(doc: Document | undefined = globalThis.document): void {
  if (!doc?.head) return;
  const style = doc.createElement('style');
  style.textContent = RULES;
  doc.head.appendChild(style);
}
