#pragma once
// "Controle de Subconjuntos": every subassembly with its equipment (or stock place), its latest
// history row and its newest oil analysis before a date, of one colour or of any.
#include "fleet/relatorios/RelatorioDeOS.h"

class QDateEdit;

namespace controle_subconjuntos {
// "Todos", then the colours of the analyses in the order of the list.
extern const char *const kResultados[5];
// The colour the layout paints a result's cell with; white for none or another text.
QColor CorDoResultado(const QString &resultado);
}

class TRelatorioControleSubconjuntosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioControleSubconjuntosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioControleSubconjuntos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioControleSubconjuntos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The statement with its marks "/*resultado*/" (inside the analysis' choice),
    // "/*resultado externo*/" and "/*where*/" (after the outer select).
    static QString Sql();

    QComboBox *cbxResultado = nullptr;
    QDateEdit *edtData = nullptr;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    // The chosen colour; empty for "Todos" or none.
    QString Resultado() const;
    // The date typed, or the server's when the box is empty.
    QDate Data() const;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelatorioControleSubconjuntos(std::unique_ptr<TSolicitante> solicitante = {});
