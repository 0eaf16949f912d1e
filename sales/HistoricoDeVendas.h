#pragma once
// The change histories of a quote and of a sales order: every insertion, change and deletion
// the change log recorded for the document and for its detail rows (those it has now and those
// deleted since), each with the fields it touched, their value before and their value after
// (the value the field's next change found, or the row's current one).
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <vector>

class QLineEdit;
class QPushButton;

namespace sales {

// A table the history follows: its key column, and the column naming the document (none for
// the document's own table). The log keeps a deleted row's document under that column's name.
struct TTabelaDoHistorico {
    const char *Tabela;
    const char *Chave;
    const char *Documento;
};
const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoOrcamento();
const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoPedVenda();

using TCampoDoHistorico = registro::TCampo;
struct TEventoDoHistorico {
    QDateTime Data;
    QString Operador, Operacao; // "Inclusão", "Alteração", "Exclusão"
    QString Tabela;
    int Documento = 0;
    qint64 IdTabela = 0;
    std::vector<TCampoDoHistorico> Campos;
};
// The events in time order; the rows one operator wrote in one second on one row are one event.
std::vector<TEventoDoHistorico> HistoricoDoDocumento(const std::vector<TTabelaDoHistorico> &tabelas, int documento);

}

// The window of one kind of document: "Número Interno:", "Pesquisar", and the events opening
// into their fields.
class TConsultaRegTabVenda : public TJanela {
    Q_OBJECT
public:
    TConsultaRegTabVenda(QWidget *dono, const QString &nome, const QString &titulo, const std::vector<sales::TTabelaDoHistorico> &tabelas);
    QLineEdit *edtChave = nullptr;
    QPushButton *btnPesquisar = nullptr;
    TArvoreDoRegistro *grdRegistros = nullptr;
    void Pesquisar();

private:
    const std::vector<sales::TTabelaDoHistorico> &tabelas_;
};

class TConsultaRegTabOrcamento : public TConsultaRegTabVenda {
    Q_OBJECT
public:
    explicit TConsultaRegTabOrcamento(QWidget *dono = nullptr);
};

class TConsultaRegTabPedvenda : public TConsultaRegTabVenda {
    Q_OBJECT
public:
    explicit TConsultaRegTabPedvenda(QWidget *dono = nullptr);
};

namespace sales {
void AbrirConsultaRegTabOrcamento();
void AbrirConsultaRegTabPedvenda();
void RegistrarHistoricoDeVendas();
}
