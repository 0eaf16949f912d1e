#include "mainwindow/servicos/OpcoesSF.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QMainWindow>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QPointer<TOpcoesSF> &janelaDeOpcoesAberta()
{
    static QPointer<TOpcoesSF> janela;
    return janela;
}

// The finance page; its options come with the finance module's parameters.
class TPaginaFinanceiro : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Financeiro"); }
    QString Nome() const override { return QStringLiteral("tbsSistema"); }
    void Montar(TOpcoesSF &, QWidget *) override {}
};

// A company flag of the connection's parameters, upper-cased; a column the database lacks
// counts as "N".
bool parametroDasOpcoesLigado(const char *coluna)
{
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna)))
            return f->asString().trimmed().toUpper() == u"S";
    return false;
}
}

std::vector<std::unique_ptr<TPaginaDeOpcoes>> CriarPaginasDeOpcoes()
{
    std::vector<std::unique_ptr<TPaginaDeOpcoes>> paginas;
    paginas.push_back(std::make_unique<TPaginaFinanceiro>());
    return paginas;
}

TOpcoesSF::TOpcoesSF(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TOpcoesBase(dono, std::move(solicitante))
{
    setMinimumSize(570, 550);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // "Registrar movimentações" has no place in this program's window.
    chkUsarRegMov->hide();
    chkUsarRegMov->Ligar(nullptr, QString());
    MontarPaginas();
    AjustarComponente();
    btnAplicar->setEnabled(false);
    janelaDeOpcoesAberta() = this;
}

TOpcoesSF::~TOpcoesSF() = default;

void TOpcoesSF::MontarPaginas()
{
    const bool empresa = PaginaVisivel(tbsEmpresa);
    for (std::unique_ptr<TPaginaDeOpcoes> &p : CriarPaginasDeOpcoes()) {
        QWidget *widget = p->Nome() == tbsSistema->objectName() ? tbsSistema : nullptr;
        if (!widget) {
            widget = new QWidget;
            widget->setObjectName(p->Nome());
            new QVBoxLayout(widget);
            pgcOpcoes->insertTab(pgcOpcoes->indexOf(tbsErros), widget, p->Titulo());
        } else {
            pgcOpcoes->setTabText(pgcOpcoes->indexOf(widget), p->Titulo());
        }
        // The module pages need the company's parameters.
        if (!empresa) {
            OcultarPagina(widget);
            continue;
        }
        try {
            p->Montar(*this, widget);
            paginas_.push_back({std::move(p), widget});
        } catch (const std::exception &e) {
            AdicionarErro(MensagemDaExcecao(e));
            OcultarPagina(widget);
        }
    }
}

void TOpcoesSF::AjustarComponente()
{
    for (TPaginaMontada &p : paginas_)
        p.pagina->Ajustar(*this);
}

QWidget *TOpcoesSF::Pagina(const QString &nome) const
{
    for (const TPaginaMontada &p : paginas_)
        if (p.widget->objectName() == nome)
            return p.widget;
    return nullptr;
}

void TOpcoesSF::AplicarNoBanco()
{
    TOpcoesBase::AplicarNoBanco();
    for (TPaginaMontada &p : paginas_)
        p.pagina->AplicarNoBanco(*this);
}

void TOpcoesSF::GravarRegistro()
{
    TOpcoesBase::GravarRegistro();
    for (TPaginaMontada &p : paginas_)
        p.pagina->GravarRegistro(*this);
}

TOpcoesSF *JanelaDeOpcoes()
{
    return janelaDeOpcoesAberta();
}

void AbrirOpcoesSF(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        CriarMDConsultas();
    } catch (const std::exception &e) {
        // A half-opened lookup module is not kept; the window opens without it.
        LiberarMDConsultas();
        MostrarExcecaoPadrao(e);
    }
    {
        auto janela = std::make_unique<TOpcoesSF>(ui::mainWindow(), std::move(solicitante));
        janela->DefinirLiberarAoFechar(false);
        ui::runModal(janela.get());
    }
    AjustarItensDasOpcoes();
}

void AjustarItensDasOpcoes()
{
    if (!ModuloDados)
        return;
    try {
        ModuloDados->ReabrirParametrosEmpresa();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        return;
    }
    QStringList itens;
    auto ligar = [&itens](const char *nome, bool ligado, int tag) {
        const QString item = QString::fromLatin1(nome);
        DefinirTagDoItem(item, ligado ? tag : -1);
        OcultarItemDoMenu(item, !ligado);
        itens << item;
    };
    const bool adiantamento = parametroDasOpcoesLigado("UsarAdiantamento");
    ligar("immAdiantamento", adiantamento, 0);
    ligar("imcAdiantamento", adiantamento, 101);
    ligar("imtCategorizacaoDespesas", parametroDasOpcoesLigado("UsarCategorizaçãoDespesasCS"), 14);
    ligar("imcProdutoSimilares", true, 0);
    if (!PersonalizacaoCliente(21))
        for (const char *nome : {"imcCaixa", "immCaixa"})
            ligar(nome, false, -1);
    if (TJanelaPrincipal *principal = JanelaPrincipal())
        principal->ReaplicarItensDoMenu(itens);
}
