#pragma once
// "Sinal de Alerta": how far each released preventive order's main service is past its due
// mark, classified by the equipment's meter unit as programmed, pending or overdue; and the
// tyre positions and axle texts the equipment report prints.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace sinal_de_alerta {

// The bounds of one meter unit: below `programada` "Programada", up to `vencida` (included)
// "Pendente", above it "Vencida".
struct TLimites {
    const char *unidade;
    double programada, vencida;
};
std::span<const TLimites> Limites();

struct TClassificacao {
    QString status;
    int ordem = 0;
};
// The class of a delay in a unit; none for a unit without bounds or an unknown delay.
std::optional<TClassificacao> Classificar(const QString &unidade, std::optional<double> atraso);

// The SQL of the status and of the order of `unidade` and `atraso` (column expressions), made
// from the bounds above so the statement and Classificar never part.
QString ExpressaoDoStatus(const QString &unidade, const QString &atraso);
QString ExpressaoDaOrdem(const QString &unidade, const QString &atraso);

// The tyre position codes of a vehicle, in the columns' order (52).
const QStringList &PosicoesDePneu();
// The axle a position belongs to, by its first two characters; empty for an unknown one.
QString TextoDoEixo(const QString &posicao);

}

class TRelatorioSinalDeAlertaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioSinalDeAlertaVisualizacao(QWidget *dono = nullptr);
    db::Dataset SinalDeAlerta{QStringLiteral("SinalDeAlerta")};
    static QString Sql();
};

class TRelatorioSinalDeAlerta : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioSinalDeAlerta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// "Sinal de Alerta - Subconjuntos": the same for the pending items on a subassembly, its own
// accumulated meter against the item's due mark, grouped by compartment and service.
class TRelatorioSinalDeAlertaSubconjuntosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioSinalDeAlertaSubconjuntosVisualizacao(QWidget *dono = nullptr);
    db::Dataset SinalDeAlertaSubconjuntos{QStringLiteral("SinalDeAlertaSubconjuntos")};
    static QString Sql();
};

class TRelatorioSinalDeAlertaSubconjuntos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioSinalDeAlertaSubconjuntos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioSinalDeAlerta(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioSinalDeAlertaSubconjuntos(std::unique_ptr<TSolicitante> solicitante = {});
