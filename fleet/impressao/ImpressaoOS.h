#pragma once
// The work sheets of the workshop: "Ordem de serviço: Impressão" prints released preventive
// orders with their services, material and measurement; "Ordem de serviço corretiva:
// Impressão" prints corrective orders with their last service. Both carry the risks of the
// order's place with their control measures. One order by its code, or those a filter selects.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/DataSource.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace impressao_os {

// The situation of "cbxStatus".
enum TSituacao { Todas = 0, Abertas = 1, Fechadas = 2 };

// The order code as it prints: its groups apart, and for a corrective "Pré-uso" order a "P"
// behind it.
QString CodigoImpresso(const QString &codos, bool corretiva, const QString &subtipo);

}

// The data forms. `OrdemServico` is "frpCampos"; the marks "/*FiltroOS*/", "/*FiltroLocal*/"
// and "/*FiltroStatus*/" of its inner select take the window's conditions.
class TImpressaoOSVisualizacaoBase : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TImpressaoOSVisualizacaoBase(QWidget *dono, const QString &nome, bool corretiva);

    db::Dataset OrdemServico{QStringLiteral("OrdemServico")};
    db::DataSource dtsOrdemServico{&OrdemServico};
    db::Dataset MedidasDeControle{QStringLiteral("MedidasDeControle")};
    // The statement as built, marks in place; the window fills them on each run.
    QString SqlDaOrdem;
    const bool Corretiva;

protected:
    void LigarDataSets(const QString &sqlDaOrdem);
    // The safety part, lock, execution and closing blocks both layouts share, from `y` down.
    void BlocosDeSeguranca(report::Page &pagina, double y);

private:
    // The page of the current order the run is on, counted from 1.
    int PaginaDaOrdem(report::Run &run);
    // The order whose pages are being counted, and the page it began on.
    int ordemDaPagina_ = -1, primeiraPagina_ = 1;
};

class TImpressaoOSVisualizacao : public TImpressaoOSVisualizacaoBase {
    Q_OBJECT
public:
    explicit TImpressaoOSVisualizacao(QWidget *dono = nullptr);
    db::Dataset OrdemServicoIT{QStringLiteral("OrdemServicoIT")};
    db::Dataset Restricao{QStringLiteral("Restricao")};
};

class TImpressaoOSCorretivaVisualizacao : public TImpressaoOSVisualizacaoBase {
    Q_OBJECT
public:
    explicit TImpressaoOSCorretivaVisualizacao(QWidget *dono = nullptr);
};

// The options window of either print; `codigo` given by a caller prints that order alone.
class TImpressaoOSBase : public TRelatorioFrp {
    Q_OBJECT
public:
    TImpressaoOSBase(QWidget *dono, bool corretiva, const QString &codigo, std::unique_ptr<TSolicitante> solicitante);

    QLineEdit *edtOS = nullptr;
    QComboBox *cbxStatus = nullptr;
    const bool Corretiva;
    QString Codigo() const { return codigo_; }

    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    // F2 in "Ordem de Serviço": the orders of this print's kind, one chosen into the box.
    void LocalizarOS();

private:
    QString codigo_;
    QString codigoDaExecucao_;
    TListaRestricao locais_;
    TRestricaoSQL restricao_;
};

class TImpressaoOS : public TImpressaoOSBase {
    Q_OBJECT
public:
    explicit TImpressaoOS(QWidget *dono = nullptr, const QString &codigo = {}, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TImpressaoOSCorretiva : public TImpressaoOSBase {
    Q_OBJECT
public:
    explicit TImpressaoOSCorretiva(QWidget *dono = nullptr, const QString &codigo = {}, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirImpressaoOS(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirImpressaoOS(const QString &codigo, std::unique_ptr<TSolicitante> solicitante = {});
void AbrirImpressaoOSCorretiva(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirImpressaoOSCorretiva(const QString &codigo, std::unique_ptr<TSolicitante> solicitante = {});
