#pragma once
// "Histórico de um registro do movimento bancário": every insertion, change and deletion the
// change log recorded for one bank entry, each with the fields it touched, their value before
// and their value after (the value the field's next change found, or the entry's current one).
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <vector>

class QLineEdit;
class QPushButton;

using TCampoDaAlteracao = registro::TCampo;
struct TAlteracaoDoLancamento {
    QDateTime Data;
    QString Operador, Operacao; // "Inclusão", "Alteração", "Exclusão"
    int Lancamento = 0;
    std::vector<TCampoDaAlteracao> Campos;
};
// The entry's changes in time order; the rows one operator wrote in one second are one change.
std::vector<TAlteracaoDoLancamento> HistoricoDoLancamento(int numlan);

class TConsultaRegTabDiario : public TJanela {
    Q_OBJECT
public:
    explicit TConsultaRegTabDiario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtLancamento = nullptr;
    QPushButton *btnPesquisar = nullptr;
    TArvoreDoRegistro *grdRegistros = nullptr;
    void Pesquisar();
};

void AbrirConsultaRegTabDiario(std::unique_ptr<TSolicitante> solicitante = {});
