#pragma once
// What the windows that review released quotation maps share: the period, a choice of states,
// an extra filter and the order of the list; each map opening its items with their winning
// value, each item the bids of its own and of its group's items (winners first, then by present
// value), each bid its instalments; the last purchase of the item's product beside the bid's
// unit value; and the window's choices kept for the operator between openings.
#include "Repositorio/forms/janela/Janela.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TExpansorDeGrade;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
}

namespace cm {
// The list's order: by the map, or by a column of the list and then the map; anything that is
// no column of the list orders by the map.
QString OrdemDaRevisao(const QString &coluna, const QStringList &colunasDaLista);
// The bids of an item and of the items of its group, winners first, then by present value, an
// empty or non-positive one last.
QString SqlDasPropostasDaRevisao();
QString SqlDosItensDaRevisao();
}

class TRevisaoDeMapas : public TJanela {
    Q_OBJECT
public:
    TRevisaoDeMapas(QWidget *dono, const QString &nome, const QString &titulo, const QString &legendaDosEstados,
                    std::unique_ptr<TSolicitante> solicitante);
    ~TRevisaoDeMapas() override;

    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QGroupBox *rdgAutorizados = nullptr;
    QRadioButton *rdgSim = nullptr, *rdgNao = nullptr, *rdgTodos = nullptr;
    QPushButton *btnFiltrar = nullptr, *btnPesquisar = nullptr, *btnFechar = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QGroupBox *pnlUltimaCompra = nullptr;
    QLineEdit *edtUltimaData = nullptr, *edtUltimaQtde = nullptr, *edtUltimoValor = nullptr, *edtEstaQtde = nullptr,
              *edtValorUnitario = nullptr;
    QCheckBox *cbxNaoMostrarUltimaCompra = nullptr;
    TGradeEdicao *grdMapcot = nullptr, *grdMapcotIt = nullptr, *grdMapcotSI = nullptr, *grdMapcotSIVC = nullptr;
    // The expand buttons: a map's items, an item's bids, a bid's instalments.
    TExpansorDeGrade *exbMapcot = nullptr, *exbMapcotIt = nullptr, *exbMapcotSI = nullptr;

    db::Dataset &Mapas() const { return *mapas_; }
    db::Dataset &Itens() const { return *itens_; }
    db::Dataset &Propostas() const { return *propostas_; }
    db::Dataset &Parcelas() const { return *parcelas_; }
    db::Dataset &UltimaCompra() const { return *ultima_; }

    // The order column kept for the next search.
    QString Ordem;
    // 0 "Sim", 1 "Não", 2 "Todos".
    int Estado() const;
    void btnPesquisarClick() { Pesquisar(Ordem); }
    void btnFiltrarClick();
    void Pesquisar(const QString &coluna);
    // Red when the bid's unit value is above the last purchase's, or there is none.
    bool ValorAcimaDaUltimaCompra() const;

protected:
    // The window's list, read into Mapas() by the frame: its statement with the period, the
    // state line and the filter and order lines in place.
    virtual QString SqlDaLista(const QString &estado, const QString &filtro, const QString &ordem) const = 0;
    virtual QString LinhaDoEstado(int estado) const = 0;
    // The list's columns, in the statement's order, and the grid's.
    virtual QStringList ColunasDaLista() const = 0;
    // The list's fields were made, at the first search.
    virtual void AposCriarCampos() {}
    // The list's own parameters besides the period; and what follows a search.
    virtual void DefinirParametros(db::Dataset &) const {}
    virtual void AposPesquisar() {}
    // The instalments of a bid are about to close under it; raising keeps them open.
    virtual void AntesDeRecolherParcelas() {}
    void FormClose(TAcaoFechamento &acao) override;
    void LerEstado();
    void GravarEstado();
    void CompararComUltimaCompra();

    std::unique_ptr<db::Dataset> mapas_, itens_, propostas_, parcelas_, ultima_;
    std::unique_ptr<db::DataSource> fonteMapas_, fonteItens_, fontePropostas_, fonteParcelas_;
    bool lendo_ = false;
    // LerEstado found a stored choice of states.
    bool estadoLido_ = false;

private:
    QString nome_;
};
