/*
 * Links the works menu items, through two fixed tables, to windows that the works module supplies
 * later. Registering stores or captures the module's opening function and turns the matching items
 * on; choosing an item then derives the mode or the works flag and calls that function. The works
 * editor adds a rule of its own, one open at a time, checked by window name and class. The average
 * cost command follows the same pattern but first consults the company parameters. Until a module
 * registers, the replaceable creators only report that the window is absent.
 */
#include "mainwindow/servicos/ComandosComRegras.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/ui/MdiHost.h"

#include <QWidget>

namespace {

// The operation goes to the editor and, without accents, into its window name. Orçamento and Obra
// appear twice, so there the mode keeps the names apart.
const TOperacaoDeObra kOperacoes[] = {
    {itm::imcOrcamentoObraEdicao, "Orçamento"},    {itm::imcObraEdicao, "Obra"},
    {itm::immEstornoAprovacaoObra, "Estorno"},     {itm::immObraAcompanhamento, "Obra"},
    {itm::immImportacaoOrcamento, "Importação"},   {itm::immVincularComposicao, "Vinculação"},
    {itm::immCriacaoComoCopia, "Cópia"},           {itm::immEdicaoOrcamento, "Orçamento"},
    {itm::immAprovacaoOrcamento, "Aprovação"},
};

// The flag matters only to the reports; RegistrarEditorDeObra ignores it.
const TItemDeJanelaDeObra kJanelas[] = {
    {itm::imcBoletimObraEdicao, TJanelaDeObra::Boletim, true},
    {itm::immBoletimObra, TJanelaDeObra::Boletim, true},
    {itm::imcServicoObraEdicao, TJanelaDeObra::ServicoObra, false},
    {itm::immEdicaoServicoObra, TJanelaDeObra::ServicoObra, false},
    {itm::imrDadosDaObraAnalitico, TJanelaDeObra::ListagemDeObraAnalitico, true},
    {itm::imrDadosDaObraSintetico, TJanelaDeObra::ListagemDeObra, true},
    {itm::imrComposiaoDoCustoDireto, TJanelaDeObra::CustoUnitarioDoServico, true},
    {itm::imrDadosDoOrcamentoAnalitico, TJanelaDeObra::ListagemDeObraAnalitico, false},
    {itm::imrDadosDoOrcamentoSintetico, TJanelaDeObra::ListagemDeObra, false},
    {itm::imrComposioDoCustoDireto, TJanelaDeObra::CustoUnitarioDoServico, false},
};

QString semAcentos(const QString &texto)
{
    QString r;
    // Decomposition splits an accented letter into its base and a combining mark, and the marks
    // are dropped: "Importação" becomes "Importacao".
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

}

std::span<const TOperacaoDeObra> OperacoesDeObra()
{
    return kOperacoes;
}

// Returned by reference so that registration can replace the function in place; callers fetch it
// at each use and so get the current one.
TCriarEdicaoObra &CriarEdicaoObra()
{
    static TCriarEdicaoObra criar = [](int, const QString &, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("de edição de orçamento e obra"));
    };
    return criar;
}

QString NomeDaEdicaoObra(int modo, const QString &operacao)
{
    // Orçamento gives EdicaoObraOrcamento in mode 1 and EdicaoObraManutencaoOrcamento in mode 2.
    // AbrirEdicaoObra finds an open editor by this name, so the window must carry exactly it.
    return QStringLiteral("EdicaoObra") + (modo == 2 ? QStringLiteral("Manutencao") : QString()) + semAcentos(operacao);
}

void AbrirEdicaoObra(const TPedidoDoMenu &pedido, const QString &operacao)
{
    const int modo = ModoDoPedido(pedido);
    const QString classe = QStringLiteral("TEdicaoObra");
    if (QWidget *mesma = LocalizarJanelaAberta(NomeDaEdicaoObra(modo, operacao), classe)) {
        ui::bringToFront(mesma);
        return;
    }
    // The same operation and mode was ruled out above, so an editor found by class alone is a
    // different one. Swapping the two searches would refuse the window that should come forward.
    if (LocalizarJanelaAberta(QString(), classe))
        throw EErro(QStringLiteral("Janela para edição/manutenção de orçamento/obra já está ativa"));
    CriarEdicaoObra()(modo, operacao, pedido.Solicitante());
}

void RegistrarEdicaoObra(TCriarEdicaoObra criar)
{
    // Stored before any item turns on, so no item can reach the placeholder. The actions look the
    // creator up when they run and keep only their own copy of the operation.
    CriarEdicaoObra() = std::move(criar);
    for (const TOperacaoDeObra &o : kOperacoes) {
        const QString operacao = QString::fromUtf8(o.Operacao);
        RegistrarAcoesDoModulo(QStringLiteral("works"),
                               {{o.Item, [operacao](const TPedidoDoMenu &p) { AbrirEdicaoObra(p, operacao); }}});
    }
}

std::span<const TItemDeJanelaDeObra> JanelasDeObra()
{
    return kJanelas;
}

namespace {

void registrarItensDaJanela(TJanelaDeObra janela, const std::function<void(const TItemDeJanelaDeObra &, const TPedidoDoMenu &)> &abrir)
{
    for (const TItemDeJanelaDeObra &j : kJanelas)
        if (j.Janela == janela) {
            // Points into the constant table, which outlives the registered actions. One window
            // may own several items: Boletim turns on two.
            const TItemDeJanelaDeObra *item = &j;
            RegistrarAcoesDoModulo(QStringLiteral("works"), {{j.Item, [item, abrir](const TPedidoDoMenu &p) { abrir(*item, p); }}});
        }
}

}

void RegistrarEditorDeObra(TJanelaDeObra janela, std::function<void(int, int, std::unique_ptr<TSolicitante>)> abrir)
{
    registrarItensDaJanela(janela, [abrir](const TItemDeJanelaDeObra &, const TPedidoDoMenu &p) {
        // The 0 stands for no works chosen; an editor that has no use for a works number still
        // receives it.
        abrir(ModoDoPedido(p), 0, p.Solicitante());
    });
}

void RegistrarRelatorioDeObra(TJanelaDeObra janela, std::function<void(bool, std::unique_ptr<TSolicitante>)> abrir)
{
    registrarItensDaJanela(janela, [abrir](const TItemDeJanelaDeObra &item, const TPedidoDoMenu &p) {
        // The same report serves both menus: ListagemDeObra gets true from imrDadosDaObraSintetico
        // and false from imrDadosDoOrcamentoSintetico.
        abrir(item.Obra, p.Solicitante());
    });
}

std::function<void()> &CriarAtualizarCustoMedio()
{
    static std::function<void()> criar = [] { AvisarJanelaAusente(QStringLiteral("\"Atualizando custo médio...\"")); };
    return criar;
}

void AbrirAtualizarCustoMedio()
{
    // Refuses only when the parameters are open, the column exists and it holds S, in either case
    // and with spaces ignored. The check runs at each call, so a changed setting counts at once.
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarCustoMedio"));
            f && f->asString().trimmed().toUpper() == u"S")
            throw EErro(QStringLiteral(
                "Atualização não pode ser executada porque o sistema está configurado para fazê-la a cada movimento"));
    CriarAtualizarCustoMedio()();
}
