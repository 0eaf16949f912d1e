#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class TGradeEdicao;

// One table, or the result of one statement, in an editable grid under a search box. The
// statement of qryEdicao has three lines: the select, the search condition and the order.
// The text typed reaches the statement only as a doubled-apostrophe literal, a checked number
// or a date written by the dialect.
class TTabelaEmGrid : public QWidget {
    Q_OBJECT
public:
    explicit TTabelaEmGrid(QWidget *dono);
    ~TTabelaEmGrid() override;

    void Abrir(const QString &tabela, bool agregados, const QString &opcao);
    void Pesquisar(const QString &coluna);
    void AtualizarPesquisa() { Pesquisar(QString()); }
    void MontarFiltro(const QString &coluna);
    void Limpar();
    void CarregarCaracteristicasDoDicionario();
    // The characteristics of the table as fields of qryEdicao with their columns and editors.
    void AgregarCaracteristicas();
    void RemoverCaracteristicas();

    void DoBeforeOpen(db::Dataset &dataset);
    void DoAfterOpen(db::Dataset &dataset);
    void spbImprimirClick();

    QString Tabela;
    QString Consulta;              // one line; may start with "WITH"
    QVariantMap Parametros;        // values of Consulta's parameters, bound at every opening
    QString Campos;                // column list of the plain-table statement
    QString CamposSomenteLeitura;  // comma list
    QString Opcao;                 // an "order ..." clause, or "ProdutoInativo"
    QString UltimaPesquisa;
    bool Modificado = false;
    // A double click sets the owner window's modal result to OK.
    bool EscolherComDuploClique = true;
    QStringList Info;              // name=value pairs: "Ordem"
    QStringList Ocultas;           // characteristics in mode "Ocultar"

    QWidget *pnlSuperior = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edtValor = nullptr;
    QToolButton *spbImprimir = nullptr;
    TGradeEdicao *grdEdicao = nullptr;
    db::Dataset qryEdicao{QStringLiteral("qryEdicao")};
    db::DataSource dtsEdicao{&qryEdicao};
    db::Dataset qryAuxiliar{QStringLiteral("qryAuxiliar")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    db::Dataset qryCampoAgr{QStringLiteral("qryCampoAgr")};

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void PassarParametros(db::Dataset &dataset);
    QString ValorDoInfo(const QString &nome) const;
    void DefinirInfo(const QString &nome, const QString &valor);
    QString MontarConsultaDosAgregados();
    QStringList CaracteristicasOcultas();
    // The column list of the table without the hidden characteristics; empty when none is hidden.
    QString ColunasSemOcultas(const QString &tabela, const QStringList &ocultas) const;
    bool ExisteTabela(const QString &nome) const;
    QColor grdEdicaoCalcCellColors(int linha, db::Field *campo, bool atual) const;
    void grdEdicaoDblClick();
};
