#pragma once
// One document's or registration's history across its main table and its detail tables: each
// change of one logged row in one second is a line, and a line opens the fields it changed with
// the value before and after. Table and column names come from the catalogue and from the fixed
// list of each kind of record, never from the log's `Campo`; every value is bound.
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace dbtools {

enum class EHistoricoDe { Cadastro, Lcba2, Pedido, Docpag, Docrec };

struct TDetalheDoHistorico {
    QString Tabela, Id, Ligacao; // the detail's row id and the column that points to the record
};

struct TMembroDoHistorico {
    QString Classe, Titulo, Rotulo, TituloDaChave;
    QStringList Principais;
    std::vector<TDetalheDoHistorico> Detalhes;
};
const TMembroDoHistorico &MembroDoHistorico(EHistoricoDe membro);

struct TMudancaDoRegistro {
    QDateTime Data; // to the second
    QString Operador, Operacao, Tabela; // Operacao: "Inclusão", "Alteração", "Exclusão"
    qint64 Chave = 0, IdTabela = 0;
};
// The record's changes by time.
std::vector<TMudancaDoRegistro> MudancasDoRegistro(db::Connection &conexao, EHistoricoDe membro, qint64 chave);

struct TCampoDaMudanca {
    QString Campo;
    qint64 IdTabela = 0;
    QString ValorAnterior, ValorNovo;
};
// The fields of one change: the value it logged as the former one (empty for an insert) and as
// the new one the value the field's next change logged, or else its current value.
std::vector<TCampoDaMudanca> CamposDaMudanca(db::Connection &conexao, const TMudancaDoRegistro &mudanca);

void AbrirHistoricoPorTabela(EHistoricoDe membro);
void RegistrarHistoricosPorTabela();

}

class TConsultaRegTab : public TJanela {
    Q_OBJECT
public:
    TConsultaRegTab(dbtools::EHistoricoDe membro, QWidget *dono = nullptr);
    void Pesquisar();
    void MostrarDetalhe(int linha);
    QLineEdit *edtChave = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableWidget *grdConsulta = nullptr, *grdDetalhe = nullptr;

private:
    dbtools::EHistoricoDe membro_;
    std::vector<dbtools::TMudancaDoRegistro> mudancas_;
};
