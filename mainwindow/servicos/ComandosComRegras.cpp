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

const TOperacaoDeObra kOperacoes[] = {
    {itm::imcOrcamentoObraEdicao, "Orçamento"},    {itm::imcObraEdicao, "Obra"},
    {itm::immEstornoAprovacaoObra, "Estorno"},     {itm::immObraAcompanhamento, "Obra"},
    {itm::immImportacaoOrcamento, "Importação"},   {itm::immVincularComposicao, "Vinculação"},
    {itm::immCriacaoComoCopia, "Cópia"},           {itm::immEdicaoOrcamento, "Orçamento"},
    {itm::immAprovacaoOrcamento, "Aprovação"},
};

QString semAcentos(const QString &texto)
{
    QString r;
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

TCriarEdicaoObra &CriarEdicaoObra()
{
    static TCriarEdicaoObra criar = [](int, const QString &, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("de edição de orçamento e obra"));
    };
    return criar;
}

QString NomeDaEdicaoObra(int modo, const QString &operacao)
{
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
    if (LocalizarJanelaAberta(QString(), classe))
        throw EErro(QStringLiteral("Janela para edição/manutenção de orçamento/obra já está ativa"));
    CriarEdicaoObra()(modo, operacao, pedido.Solicitante());
}

void RegistrarEdicaoObra(TCriarEdicaoObra criar)
{
    CriarEdicaoObra() = std::move(criar);
    for (const TOperacaoDeObra &o : kOperacoes) {
        const QString operacao = QString::fromUtf8(o.Operacao);
        RegistrarAcoesDoModulo(QStringLiteral("works"),
                               {{o.Item, [operacao](const TPedidoDoMenu &p) { AbrirEdicaoObra(p, operacao); }}});
    }
}

std::function<void()> &CriarAtualizarCustoMedio()
{
    static std::function<void()> criar = [] { AvisarJanelaAusente(QStringLiteral("\"Atualizando custo médio...\"")); };
    return criar;
}

void AbrirAtualizarCustoMedio()
{
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarCustoMedio"));
            f && f->asString().trimmed().toUpper() == u"S")
            throw EErro(QStringLiteral(
                "Atualização não pode ser executada porque o sistema está configurado para fazê-la a cada movimento"));
    CriarAtualizarCustoMedio()();
}
