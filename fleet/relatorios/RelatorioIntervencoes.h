#pragma once
// "Relatório de intervenções": the items of the preventive orders requested in a period,
// equipment by equipment, with their planned and realised date and meter.
#include "fleet/relatorios/RelatorioDeOS.h"

class QCheckBox;

namespace intervencoes {
// The statement's lines joined, each named mark ("/*situacao*/", any case) replaced by its text.
QString PreencherMarcas(QString sql, const QList<QPair<QString, QString>> &marcas);
// The statement with `condicoes` at every "/*where*/" mark (any case), after `ligacao`
// (" and " inside a condition, " where " after a select); the mark stays without conditions.
QString AplicarNaMarca(const QString &sql, const QStringList &condicoes, const QString &ligacao);
// The dataset on the company connection, read-only, without a time-out.
void PrepararConsulta(db::Dataset &d, const QString &sql);
// The window's filter, unless ignored, as one bound condition in parentheses added to
// `condicoes`; `valores` are its values, none without a condition.
void CondicaoDoFiltro(const TRelatorioBase &janela, QStringList &condicoes, QList<QPair<QString, QVariant>> &valores);
}

class TRelatorioIntervencoesVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioIntervencoesVisualizacao(QWidget *dono = nullptr);
    db::Dataset Intervencoes{QStringLiteral("Intervencoes")};
};

class TRelatorioIntervencoes : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioIntervencoes(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The main statement with its marks still in place.
    static QString Sql();

    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QComboBox *edtImprimir = nullptr;
    TCodigoEDescricao Filial, Local;
    QLineEdit *&edtFilial = Filial.Codigo;
    QComboBox *&cbxFilial = Filial.Descricao;
    QLineEdit *&edtLocal = Local.Codigo;
    QComboBox *&cbxLocal = Local.Descricao;
    QCheckBox *cbxReal = nullptr;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    void CarregarLocais();
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelatorioIntervencoes(std::unique_ptr<TSolicitante> solicitante = {});
