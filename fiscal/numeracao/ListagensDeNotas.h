#pragma once
// The two listings beside the numbering checks: the NF-e numbers disabled at the authority
// ("Listagem de números inutilizados...") and the notes the company issued, one line per item
// with its taxes ("Listagem de notas emitidas").
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>

#include <memory>

class QDateEdit;
class TSolicitante;

namespace fiscal {

// The statements, apart from the windows: the disabled numbers' `Movimento` and the issued
// notes' `Notas` (parameters Dataini and Datafim, both days whole). Each ends with its
// "/*where*/" line, and `Notas` with its order.
const QStringList &InstrucaoDosNumerosInutilizados();
const QStringList &InstrucaoDasNotasEmitidas();

class TListagemDeNumerosInutilizadosVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeNumerosInutilizadosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TListagemDeNumerosInutilizados : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeNumerosInutilizados(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TListagemDeNotasEmitidasVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeNotasEmitidasVisualizacao(QWidget *dono = nullptr);
    db::Dataset Notas{QStringLiteral("Notas")};
};

class TListagemDeNotasEmitidas : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeNotasEmitidas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    settings::FormStorage MemoriaLocal;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

void AbrirListagemDeNumerosInutilizados(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeNotasEmitidas(std::unique_ptr<TSolicitante> solicitante = {});

}
