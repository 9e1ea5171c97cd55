# The exports of each library, sorted, as every build of it must show them;
# sourced by the export checks of the Linux libraries and the Windows DLLs.
# shellcheck disable=SC2034
declare -A exports=(
  [glasspane]="closeWin createWin getWinSur sdl_init sdl_initialized updateWinSur"
  [brushwork]="createRenderer createTargetTexture createTextureFromSur freeRender renderClear renderCopy renderCopyEx renderCopyExWin renderDrawLine renderDrawPoint renderDrawRect renderFillRect renderPresent resetRenderTarget setRenderDrawColor setRenderTarget"
  [inputwell]="eveType freeEve keyEveCode mouseEveCode newEve"
  [clockwork]="delayWin getSecondsTicks getTicks"
)
