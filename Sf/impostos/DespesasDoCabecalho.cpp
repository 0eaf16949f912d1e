// The header's included expenses, the IPI on them, the document ICMS rate, an item's IPI
// situation and the percentage shortcut of the value edits.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/FilhosPorNome_p.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/DespesasDoCabecalho.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>

#include <cmath>

using namespace sf;
using namespace sf::leitura;

namespace {

tributos::ConsultasNoBanco consultasDasDespesas()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral);
}

// The goods kinds whose accessory charges go into the PIS/COFINS bases.
constexpr ConjuntoDeTipos TiposDasDespesas{7, 8, 9, 14, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47};

// "%" in a value edit: the number typed so far as a percentage of the goods.
class FiltroPorcentual : public QObject {
public:
    explicit FiltroPorcentual(TEdicaoDocFinanceiro *editor) : QObject(editor), editor_(editor) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || !editor_)
            return false;
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        if (texto.size() != 1)
            return false;
        QChar tecla = texto.front();
        editor_->edtCalculoPorcentual(qobject_cast<QWidget *>(objeto), tecla);
        return tecla.isNull();
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

void TEdicaoDocFinanceiro::RecalcularPISCOFINSDasDespesas()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    CalcularBasePISCOFINSDosItens();
    RatearDespesasNaBasePISCOFINS(*itens, Estado.Receber, true);
    RatearDespesasNaBasePISCOFINS(*itens, Estado.Receber, false);
    EscreverNoCabecalho({{QStringLiteral("Base PIS"), TotalBasePISItens},
                         {QStringLiteral("BaseCOFINS"), TotalBaseCOFINSItens},
                         {QStringLiteral("PIS"), TotalPISItens},
                         {QStringLiteral("COFINS"), TotalCOFINSItens}});
}

void TEdicaoDocFinanceiro::DocfinDESPESASChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinDESPESASChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    const int tipo = Estado.TipoDocumento;
    if (TemPISCOFINS() && TiposDasDespesas.Contem(tipo))
        RecalcularPISCOFINSDasDespesas();
    if (TemDIFAL(false))
        if (db::Dataset *itens = Conjunto(QStringLiteral("qryDocrecit")); itens && itens->isActive())
            ParaCadaLinha(*itens, [&](db::Dataset &d) {
                d.edit();
                CalcularImpostosItem(d);
                d.post();
            });
    // a document being deleted runs no handler: the window is not interactive then
    const tributos::Contexto ctx = ContextoDosTributos();
    if (CalculaIPI && ctx.UFOrigem.trimmed().toUpper() != u"EX") {
        db::Dataset *itens = ItensDoDocumento();
        std::vector<tributos::Item> linhas;
        // the customer's own IPI is read from the items only when it pays none
        if (ClienteSemIPI && itens && itens->isActive()) {
            const bool editando = itens->isEditing();
            linhas = ItensDosTributos(*itens);
            if (editando && !itens->isEditing())
                itens->edit();
        }
        tributos::ConsultasNoBanco consultas = consultasDasDespesas();
        const double f = tributos::IPIDasDespesas(ctx, CabecalhoDosTributos(), linhas, TotalIPI, consultas);
        if (std::abs(f - Numero(TabelaEdicao, "IPIDESPINC")) > ToleranciaValor) {
            // the IPI's own handler takes over from here
            EscreverNoCabecalho({{QStringLiteral("IPIDESPINC"), f}});
            return;
        }
    }
    CalcularValorLancamento(*this);
    if (CalculaICMS && (tipo == 14 || tipo == 19 || (tipo == 28 && Estado.Receber)))
        GerarObservacoesSubApuracao();
    if (CalculaIBSCBS)
        if (db::Dataset *itens = ItensDoDocumento(); itens && itens->isActive())
            RatearDespesasNaBaseIBSCBS(*itens);
}

void TEdicaoDocFinanceiro::DocfinIPIDESPINCChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinIPIDESPINCChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    const double despesas = Numero(TabelaEdicao, "FRETE") + Numero(TabelaEdicao, "SEGURO") + Numero(TabelaEdicao, "DESPESAS");
    if (ValorPositivo(Numero(TabelaEdicao, "IPIDESPINC")) && despesas < ToleranciaValor) {
        MensagemErro(QStringLiteral("O IPI das despesas inclusas não pode ser preenchido quando o valor das despesas é igual a zero"));
        TabelaEdicao.fieldByName(QStringLiteral("IPIDESPINC")).clear();
    }
    if (TemPISCOFINS() && TiposDasDespesas.Contem(Estado.TipoDocumento))
        RecalcularPISCOFINSDasDespesas();
    if (!PersonalizacaoCliente(16) && CalculaICMSST && ValorPositivo(Numero(TabelaEdicao, "ICMSSTINC")))
        EscreverNoCabecalho({{QStringLiteral("ICMSSTRIB"), Valor(TabelaEdicao, "ICMSSTINC")}});
    CalcularValorLancamento(*this);
}

void TEdicaoDocFinanceiro::edtCalculoPorcentual(QWidget *edicao, QChar &tecla)
{
    if (tecla != u'%')
        return;
    auto *e = qobject_cast<TDBEdicao *>(edicao);
    db::Field *campo = e ? e->Campo() : nullptr;
    if (!campo || !e->DataSource() || !e->DataSource()->dataset())
        return;
    // a text that is not a number counts as 0
    const double percentual = TextoParaNumero(e->text());
    const double valor = tributos::ValorPercentualDosProdutos(ContextoDosTributos(), CabecalhoDosTributos(), percentual);
    db::Dataset *d = e->DataSource()->dataset();
    if (!d->isEditing())
        d->edit();
    campo->setValue(valor);
    tecla = QChar();
}

void TEdicaoDocFinanceiro::LigarCalculoPorcentual()
{
    auto *filtro = new FiltroPorcentual(this);
    const char *const nomes[] = {"edtDespesasRPA", "edtDespesa", "edtDespesas", "edtFrete", "edtDescinc", "edtSeguro",
                                 "edtImpostoImportacao", "edtBaseImpostoImportacao", "edtDespesasAduaneiras",
                                 "edtPISImportacao", "edtCOFINSImportacao", "edtIOFImportacao"};
    const auto porNome = sf::FilhosPorNome<TDBEdicao>(*this, nomes);
    for (const char *nome : nomes)
        for (TDBEdicao *e : porNome.value(QString::fromLatin1(nome)))
            e->installEventFilter(filtro);
}

void TEdicaoDocFinanceiro::DocfinALIQICMSValidate(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinALIQICMSValidate"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    tributos::ConsultasNoBanco consultas = consultasDasDespesas();
    EscreverNoCabecalho(tributos::DocfinALIQICMSValidate(ContextoDosTributos(), CabecalhoDosTributos(),
                                                         gbxICMSSemItens && gbxICMSSemItens->isVisible(),
                                                         Estado.Parametros.InformarCFOPNaContratacao, consultas));
}

void TEdicaoDocFinanceiro::DocfinitCST_IPIChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinitCST_IPIChange"), Interativo);
    db::Dataset *itens = Conjunto(QStringLiteral("qryDocrecit"));
    if (!execucao || !itens || !itens->isEditing())
        return;
    tributos::ConsultasNoBanco consultas = consultasDasDespesas();
    EscreverNoItem(*itens, tributos::IPIDoCSTDoItem(ContextoDosTributos(), ItemDaLinha(*itens, true), consultas));
}
