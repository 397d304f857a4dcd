// Host bridge: IN_HOST, hostInvoke, savePdfDoc, pickFolder, presentFile.
export {};
