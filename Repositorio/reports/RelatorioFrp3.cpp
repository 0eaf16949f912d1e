/*
 * Defines two report windows on the same base: one that differs by its settings table and preview
 * screen, and one derived from it that adds a grid of report parameters. The parameter rows come
 * in through InicializarComParametros, which fills the grid; the text typed there is gathered as
 * one comma text and bound to the main query by PassarParametros and again by AbrirDataSets. The
 * rows are borrowed, so their dataset must stay alive while the window uses it. The typed values
 * are also kept with the model choice, by line position.
 */
#include "Repositorio/reports/RelatorioFrp3.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioSQL.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/Field.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using T = TTipoExportacao;

// The projetoAbre argument drives two opposite flags: true gives ProjetoAbreConsulta = true and
// ModeloDesabilitaColunas = false, and false the reverse.
TGeracaoDoRelatorio geracaoFastReport(const char *classe, const char *nome, const QString &jpeg, bool projetoAbre)
{
    return TGeracaoDoRelatorio{
        .Classe = classe,
        .Nome = nome,
        .TipoDoModelo = QStringLiteral("Fr3"),
        .AbaImpressora = false,
        .UltimaPagina = true,
        .TituloAposLeiaute = true,
        .ProjetoAbreConsulta = projetoAbre,
        .ExportaPeloNome = false,
        .ModeloDesabilitaColunas = !projetoAbre,
        .DadosDoLeiaute = QStringLiteral("frpCampos"),
        // Our Excel files are workbooks.
        .TipoDoExcel = T::XLSX,
        .LegendaDoExcel = QStringLiteral("Excel"),
        .LegendaDoJPEG = jpeg,
        .ExcelXML = false,
        .OrdemDaExportacao = {T::Texto, T::HTML, T::RTF, T::XLSX, T::JPEG, T::PDF},
        .OrdemDoAnexo = {T::Texto, T::RTF, T::JPEG, T::XLSX, T::HTML, T::PDF},
        .OrdemDoArquivo = {T::Texto, T::RTF, T::PDF, T::JPEG, T::XLSX, T::HTML},
    };
}

}

const TGeracaoDoRelatorio &TRelatorioFrp3::GeracaoFrp3()
{
    static const TGeracaoDoRelatorio g =
        geracaoFastReport("TRelatorioFrp3", "RelatorioFrp3", QStringLiteral("Imagem (JPEG)"), false);
    return g;
}

const TGeracaoDoRelatorio &TRelatorioFrp4::GeracaoFrp4()
{
    static const TGeracaoDoRelatorio g =
        geracaoFastReport("TRelatorioFrp4", "RelatorioFrp4", QStringLiteral("Gráfico (JPEG)"), true);
    return g;
}

TRelatorioFrp3::TRelatorioFrp3(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(GeracaoFrp3(), dono, inicializar, std::move(solicitante))
{
}

TRelatorioFrp3::TRelatorioFrp3(const TGeracaoDoRelatorio &geracao, QWidget *dono, bool inicializar,
                               std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBase(geracao, dono, inicializar, std::move(solicitante))
{
}

TVisualizacaoDeRelatorio *TRelatorioFrp3::CriarTelaPadrao()
{
    auto *tela = new TVisualizacaoDeRelatorioFrp3(ui::mainWindow());
    tela->PrepararRelatorio();
    return tela;
}

// The base gets false for inicializar whatever the caller asked: while a base constructor runs, a
// virtual call cannot reach this class, and the grid that Inicializar fills does not exist yet.
// The caller's wish is honoured at the end of the body.
TRelatorioFrp4::TRelatorioFrp4(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(GeracaoFrp4(), dono, false, std::move(solicitante))
{
    pgnParametros = new QWidget(pgcInfo);
    pgnParametros->setObjectName(QStringLiteral("pgnParametros"));
    auto *layout = new QVBoxLayout(pgnParametros);
    DataInspector = new ui::InspectorGrid(pgnParametros);
    DataInspector->setObjectName(QStringLiteral("DataInspector"));
    DataInspector->setCaptionWidth(143);
    layout->addWidget(DataInspector);
    pgcInfo->insertTab(0, pgnParametros, QStringLiteral("Parâmetros"));
    // The tab starts hidden; InicializarComParametros shows it once there are parameter rows.
    pgcInfo->setTabVisible(0, false);
    pgcInfo->setCurrentWidget(pgnOpcoes);
    if (inicializar)
        Inicializar();
}

TRelatorioFrp4::~TRelatorioFrp4() = default;

void TRelatorioFrp4::InicializarComParametros(db::Dataset *definicoes, const db::Field *campoModelo)
{
    DefinicoesDeParametros = definicoes;
    // The earlier model is dropped first, so a null field, or no field, leaves the optional empty
    // and ModeloDoChamador returns nullptr.
    ModeloFornecido.reset();
    if (campoModelo && !campoModelo->isNull())
        ModeloFornecido = campoModelo->asBytes();
    DataInspector->clear();
    // A closed or empty dataset counts as no parameters: the grid stays cleared and the tab
    // hidden.
    const bool comParametros = definicoes && definicoes->isActive() && !definicoes->isEmpty();
    if (comParametros)
        for (definicoes->first(); !definicoes->eof(); definicoes->next())
            MontarItemDeParametro(DataInspector->addLine(), *definicoes);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnParametros), comParametros);
    if (!Campos.sqlText().trimmed().isEmpty() && !Campos.isActive()) {
        // Only the columns are wanted here: the parameters get their types and no value.
        if (comParametros)
            AtribuirParametrosDoRelger(Campos, *definicoes, {});
        Campos.open();
    }
    TRelatorioBase::Inicializar();
    // Set after the base initialisation, so this choice of page is the one that stands.
    pgcInfo->setCurrentWidget(comParametros ? pgnParametros : pgnOpcoes);
}

void TRelatorioFrp4::Inicializar()
{
    // Plain initialisation is the case without rows or model; the two nulls also forget what an
    // earlier InicializarComParametros stored.
    InicializarComParametros(nullptr, nullptr);
}

void TRelatorioFrp4::CarregarRelatorioDoUsuario(int numero)
{
    // The rows are read on the administrative connection; the statement runs on Campos's.
    auto abrir = [numero](const QString &sql) {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("qryRelger"));
        d->setConnection(&ModuloDados->EmpresaAdm);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(sql);
        d->paramByName(QStringLiteral("NUMERO")).setValue(numero);
        d->open();
        return d;
    };
    // Both statements must name their parameter NUMERO, the one the lambda binds. Assigning
    // destroys the datasets of an earlier call, so pointers taken from them end here.
    qryRelger = abrir(QStringLiteral("SELECT * FROM RELGER WHERE NUMERO=:NUMERO"));
    qryRelgerParams = abrir(QStringLiteral("SELECT * FROM RELGERParams WHERE idRELGER=:NUMERO ORDER BY Ordem"));
    // The lambda names its datasets qryRelger, so the second one is renamed to be told apart.
    qryRelgerParams->setName(QStringLiteral("qryRelgerParams"));
}

QString TRelatorioFrp4::DescricaoDosParametros() const
{
    // Lines UF with SP and ANO with 2024 give the pairs UF=SP and ANO=2024, in grid order, before
    // they are joined into one text.
    QStringList pares;
    for (int i = 0; i < DataInspector->count(); ++i)
        pares << DataInspector->line(i).name() + u'=' + DataInspector->line(i).text();
    return MontarCommaText(pares);
}

QStringList TRelatorioFrp4::ParametrosDoRelatorio()
{
    return LerCommaText(DescricaoDosParametros());
}

void TRelatorioFrp4::PassarParametros()
{
    TRelatorioFrp3::PassarParametros();
    // The main query is opened to count its rows before the data sets are: it needs its values.
    if (DefinicoesDeParametros && DefinicoesDeParametros->isActive() && !DefinicoesDeParametros->isEmpty())
        if (db::Dataset *principal = ObterTelaDeVisualizacao()->QueryPrincipal()) {
            // Closed before binding, so that the next opening runs with the new values rather than
            // keeping the old rows.
            principal->close();
            AtribuirParametrosDoRelger(*principal, *DefinicoesDeParametros, DescricaoDosParametros());
        }
}

void TRelatorioFrp4::AbrirDataSets()
{
    // Repeats the binding of PassarParametros for the road that opens the data sets. The values
    // must be in place before the base opens anything, which is why the base call comes last here.
    if (DefinicoesDeParametros && DefinicoesDeParametros->isActive() && !DefinicoesDeParametros->isEmpty())
        if (db::Dataset *principal = ObterTelaDeVisualizacao()->QueryPrincipal()) {
            principal->close();
            AtribuirParametrosDoRelger(*principal, *DefinicoesDeParametros, DescricaoDosParametros());
        }
    TRelatorioFrp3::AbrirDataSets();
}

void TRelatorioFrp4::RestaurarEscolhaDoModelo(const QString &chave)
{
    TRelatorioFrp3::RestaurarEscolhaDoModelo(chave);
    // The leading :: picks the free function; without it the name would find this method.
    const TEscolhaDoModelo e = ::RestaurarEscolhaDoModelo(chave);
    for (int i = 0; i < DataInspector->count(); ++i) {
        const QString prefixo = QStringLiteral("DataInspector%1=").arg(i);
        QString valor;
        for (const QString &l : e.Outras)
            if (l.startsWith(prefixo))
                valor = l.mid(prefixo.size());
        if (!valor.trimmed().isEmpty())
            DataInspector->line(i).setText(valor);
    }
}

void TRelatorioFrp4::GuardarEscolhaDoModelo(const QString &chave)
{
    // The whole choice is built here, without calling the base method: model name, check box, then
    // one entry per grid line in the form that RestaurarEscolhaDoModelo looks for.
    TEscolhaDoModelo e{edtModelo->currentText(), cbxUsarModelo->isChecked(), {}};
    for (int i = 0; i < DataInspector->count(); ++i)
        e.Outras << QStringLiteral("DataInspector%1=").arg(i) + DataInspector->line(i).text();
    ::GuardarEscolhaDoModelo(chave, e);
}

TVisualizacaoDeRelatorio *TRelatorioFrp4::CriarTelaPadrao()
{
    // The caller's model is loaded by the build, after "AoCriarRelatorio".
    auto *tela = new TVisualizacaoDeRelatorioFrp4(ui::mainWindow());
    tela->PrepararRelatorio(nullptr);
    return tela;
}

void TRelatorioFrp4::IncluirDataSets()
{
    // Also reached through DesabilitarDataSets, possibly with no screen present, in which case
    // there is nothing to register.
    if (!TelaDeVisualizacao)
        return;
    report::Report &r = TelaDeVisualizacao->Relatorio;
    // The findDataset test makes a repeated call harmless: a name already registered is not added
    // again.
    for (db::Dataset *d : TelaDeVisualizacao->Consultas)
        if (d->tag() == 0 && !d->name().isEmpty() && !r.findDataset(d->name()))
            r.addDataset(d->name(), *d);
}

QString TRelatorioFrp4::ObterDescricaoDoFiltro()
{
    QString filtro = TRelatorioFrp3::ObterDescricaoDoFiltro();
    // Takes off one line break at most: a filter ending in two keeps the first.
    if (filtro.endsWith(u'\n'))
        filtro.chop(1);
    return filtro;
}
