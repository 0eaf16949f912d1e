#pragma once
// The checks of a financial document before it is saved: 41 steps run in order, the first
// refusal wins. A step passes, refuses (an error whose text the operator reads), asks (Yes or
// No, No the default: No ends the save silently) or asks for an authoriser. Every question comes
// before the save's transaction, so nothing waits for the operator while the database is locked.
#include <QString>

#include <span>

class TEdicaoDocFinanceiro;

namespace sf {

struct VerificacaoAntesDeGravar {
    int Passo;
    const char *Nome;
    void (*Verificar)(TEdicaoDocFinanceiro &editor);
};

// The whole sequence, in its order.
std::span<const VerificacaoAntesDeGravar> VerificacoesAntesDeGravar();
// Runs the sequence on the editor's document.
void VerificarAntesDeGravar(TEdicaoDocFinanceiro &editor);

// What an operator without the settlement right or the sale-price right may not change; run
// before the sequence, so such an operator is refused before any question.
void VerificarDireitosDoOperador(TEdicaoDocFinanceiro &editor);

// A refusal with the operator's message.
[[noreturn]] void Recusar(const QString &mensagem);
// A Yes/No question, No the default; No ends the save without a word.
void PerguntarOuDesistir(const QString &pergunta);
// Money as the messages show it: two decimals in the Brazilian form ("1.234,50").
QString Moeda(double valor);

// What each block of steps keeps from the editor's life (a value when the record entered edit
// mode, say); run once by the editor's constructor.
void PrepararVerificacoesDoPagamento(TEdicaoDocFinanceiro &editor);  // steps 1 to 15
void PrepararVerificacoesDaQuitacao(TEdicaoDocFinanceiro &editor);   // steps 16 to 30
void PrepararVerificacoesFinais(TEdicaoDocFinanceiro &editor);       // steps 31 to 41

// The accounting tab shown: a document whose entries were neither loaded nor built yet has the
// missing ones built, once; later visits build nothing.
void LancamentosAoMostrarContabilizacao(TEdicaoDocFinanceiro &editor);
bool LancamentosCarregados(TEdicaoDocFinanceiro &editor);
// The entries count as built for the record shown: showing the accounting tab builds none (a
// template whose entries each copy builds for itself).
void MarcarLancamentosCarregados(TEdicaoDocFinanceiro &editor);

// The steps, each in the file of its block.
void Passo01(TEdicaoDocFinanceiro &); void Passo02(TEdicaoDocFinanceiro &); void Passo03(TEdicaoDocFinanceiro &);
void Passo04(TEdicaoDocFinanceiro &); void Passo05(TEdicaoDocFinanceiro &); void Passo06(TEdicaoDocFinanceiro &);
void Passo07(TEdicaoDocFinanceiro &); void Passo08(TEdicaoDocFinanceiro &); void Passo09(TEdicaoDocFinanceiro &);
void Passo10(TEdicaoDocFinanceiro &); void Passo11(TEdicaoDocFinanceiro &); void Passo12(TEdicaoDocFinanceiro &);
void Passo13(TEdicaoDocFinanceiro &); void Passo14(TEdicaoDocFinanceiro &); void Passo15(TEdicaoDocFinanceiro &);
void Passo16(TEdicaoDocFinanceiro &); void Passo17(TEdicaoDocFinanceiro &); void Passo18(TEdicaoDocFinanceiro &);
void Passo19(TEdicaoDocFinanceiro &); void Passo20(TEdicaoDocFinanceiro &); void Passo21(TEdicaoDocFinanceiro &);
void Passo22(TEdicaoDocFinanceiro &); void Passo23(TEdicaoDocFinanceiro &); void Passo24(TEdicaoDocFinanceiro &);
void Passo25(TEdicaoDocFinanceiro &); void Passo26(TEdicaoDocFinanceiro &); void Passo27(TEdicaoDocFinanceiro &);
void Passo28(TEdicaoDocFinanceiro &); void Passo29(TEdicaoDocFinanceiro &); void Passo30(TEdicaoDocFinanceiro &);
void Passo31(TEdicaoDocFinanceiro &); void Passo32(TEdicaoDocFinanceiro &); void Passo33(TEdicaoDocFinanceiro &);
void Passo34(TEdicaoDocFinanceiro &); void Passo35(TEdicaoDocFinanceiro &); void Passo36(TEdicaoDocFinanceiro &);
void Passo37(TEdicaoDocFinanceiro &); void Passo38(TEdicaoDocFinanceiro &); void Passo39(TEdicaoDocFinanceiro &);
void Passo40(TEdicaoDocFinanceiro &); void Passo41(TEdicaoDocFinanceiro &);

// The save's own work inside the transaction, before the master is posted, and after it.
void PrepararGravacaoDoDocumento(TEdicaoDocFinanceiro &editor);
void AposGravarDocumento(TEdicaoDocFinanceiro &editor);

} // namespace sf
