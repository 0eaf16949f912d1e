// The service values of the items: ISS with its deductions, IRRF, the INSS base and value and the
// federal retentions kept in step with the item's value; the gross value of a service less its
// discount; the IPI of goods from the product; the "%" keys; and one discount spread over the
// items.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "platform/db/Field.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"
#include "tributos/SaidaDaGrade.h"

#include <QLocale>

using namespace sf;
using namespace sf::leitura;

namespace valoresdeservico {

using sf::leitura::Editando;

// A dataset in Insert counts as having an item even while it is still empty, so a first row being
// typed gets its taxes. The test also covers ModuloDados, which lets callers use it afterwards
// without asking again.
bool ItemAtual(const db::Dataset *itens)
{
    return ModuloDados && itens && itens->isActive() && (!itens->isEmpty() || itens->state() == db::DatasetState::Insert);
}

// Writes one column of the current row, opening the edit first when needed. A column the dataset
// does not have is skipped without a word, and the row is then not put in edit, so one handler can
// serve queries with different columns.
void Por(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromUtf8(coluna))) {
        if (!Editando(d))
            d.edit();
        f->setValue(v);
    }
}

QString TipoDoProduto(const QVariant &produto)
{
    // Trimmed and in upper case, so that the handlers can compare with "G" directly; an empty type
    // is simply not "G".
    return PrimeiroValor(QStringLiteral("select Tipo from REF where NUMREF=:N"), {produto}).toString().trimmed().toUpper();
}

struct LocalDoISS {
    QString Estado, Cidade;
};

// Where the ISS of the item is due: the customer's registered city on a sale, the supplier's on
// a purchase.
LocalDoISS LocalDaPessoa(const QVariant &pessoa)
{
    LocalDoISS l;
    if (pessoa.isNull() || !ModuloDados)
        return l;
    // A failed query is treated like a person not found: the calculation goes on without a place
    // for the ISS instead of stopping the operator's typing.
    try {
        const auto d = Consulta(QStringLiteral("select ESTADO, CIDADE from CADASTRO where NUMCAD=:P"), {pessoa});
        if (!d->isEmpty()) {
            l.Estado = d->field(0).asString().trimmed();
            l.Cidade = d->field(1).asString().trimmed();
        }
    } catch (const std::exception &) {
    }
    return l;
}

QString CGCCPFDoCliente(const QVariant &cliente)
{
    return PrimeiroValor(QStringLiteral("select CGCCPF from CADASTRO where NUMCAD=:C"), {cliente}).toString().trimmed();
}

// Uses ModuloDados without testing it, so callers must have done so: qryDocfinitVALORChange does
// it through ItemAtual, RatearDescontoEntreOsItens in its own first test.
tributos::ConsultasNoBanco ConsultasDoBanco() { return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral); }

} // namespace valoresdeservico

using namespace valoresdeservico;

void TEdicaoDocFinanceiro::qryDocfinitVALORChange(db::Field *campo)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitVALORChange"), Interativo);
    db::Dataset *conjunto = ItensDoDocumento();
    const int tipo = Estado.TipoDocumento;
    if (!execucao || tipo == 44 || !ItemAtual(conjunto))
        return;
    db::Dataset &itens = *conjunto;
    db::Dataset &m = TabelaEdicao;
    const bool receber = Estado.Receber;
    // This handler also runs for a change of the deductions. It tells the two apart by comparing
    // the field received with the item's own; a call with null counts as a change of the value.
    const bool deducoesDigitadas = campo && campo == itens.findField(QString::fromUtf8("DeduçõesISS"));
    // Deductions of 120 on a service of 100 leave -20 and are refused before anything is written
    // to the item.
    if (deducoesDigitadas && ValorNegativo(Numero(itens, "VALOR") - Numero(itens, "DeduçõesISS")))
        throw EErro(QString::fromUtf8("O valor das deduções da base do ISS deve ser menor ou igual que o valor do serviço"));

    // Goods unless shown otherwise: types 1, 2, 4 and 5 are services by the document alone, while
    // 42 and 47 depend on the product of each item. A type 42 item whose product is not "G"
    // therefore takes the service branch below.
    bool mercadoria = true;
    if (ConjuntoDeTipos{1, 2, 4, 5}.Contem(tipo))
        mercadoria = false;
    else if (tipo == 42 || tipo == 47)
        mercadoria = TipoDoProduto(Valor(itens, "NUMREF")) == u"G";
    tributos::ConsultasNoBanco consultas = ConsultasDoBanco();

    if (!mercadoria) {
        const double d = Numero(itens, "DeduçõesISS");
        const QVariant pessoa = Valor(m, receber ? "CLIENTE" : "FORNECEDOR");
        const LocalDoISS local = LocalDaPessoa(pessoa);
        // A purchase is fixed at "S", so the "N" that waives the ISS below can come only from a
        // receivable's header.
        const QString retem = receber ? Texto(m, "RetemISS").trimmed().toUpper() : QStringLiteral("S");
        tributos::ParametrosSegSocial seg;
        if (ModuloDados->ParametrosEmpresa.isActive()) {
            if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("SegSocialPorcentual")))
                seg.SegSocialPorcentual = f->value();
            if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("SegSocialPorcBase")))
                seg.SegSocialPorcBase = f->value();
        }
        const tributos::AliquotasServico a =
            tributos::BuscarAliquotasServico(consultas, seg, deducoesDigitadas, local.Estado, local.Cidade,
                                             Valor(itens, "NUMREF").toLongLong(), Numero(itens, "VALOR"), d);
        // Both waivers need PersonalizacaoCliente27 and a receivable: a customer whose CGCCPF has
        // 11 characters, the length of a bare CPF, or a header that says "N". On a purchase the
        // customer's number is not even queried.
        const bool semISS =
            PersonalizacaoCliente27() && ((receber && CGCCPFDoCliente(pessoa).size() == 11) || retem == u"N");
        // amounts to the cent: the rates leave more places than the columns hold
        Por(itens, "ISS", semISS ? 0.0 : Arredondar(a.ISS));
        // Deductions just typed are left as the operator entered them; only a change of the value
        // replaces them with the calculated ones.
        if (!deducoesDigitadas)
            Por(itens, "DeduçõesISS", Arredondar(a.Deducoes));
        // Type 5 stops at the ISS and its deductions; IRRF, INSS and the federal retentions are
        // for the other services.
        if (tipo != 5) {
            Por(itens, "IRRF", Arredondar(a.IRRF));
            {
                // Held under the name of the base's own change handler, and only while the base is
                // written. The INSS value comes right after, from the same set of rates as the
                // base.
                ExecucaoDoTributo semBase(*this, QStringLiteral("qryDocfinitBaseSegSocialChange"));
                Por(itens, "BaseSegSocial", Arredondar(a.BaseINSS));
            }
            Por(itens, "ValorSegSocial", Arredondar(a.INSS));
            // The hook may be unset, and the retentions are then left as they are. It runs once
            // ISS, IRRF and INSS are already in the row.
            if (NaSaidaDaGrade.CalcularRetencoesTFItem)
                NaSaidaDaGrade.CalcularRetencoesTFItem(itens, Numero(itens, "VALOR"));
        }
    }

    const tributos::Contexto ctx = ContextoDosTributos();
    // The purchase side. Type 47 gets here with either kind of item, hence the test of mercadoria
    // before the IPI; the discount check and the other taxes apply to both kinds.
    if (!receber && ConjuntoDeTipos{7, 8, 9, 28, 30, 47}.Contem(tipo)) {
        if (mercadoria && !FornecedorSemIPI)
            Por(itens, "IPI", tributos::BuscarAliquotaIPI(consultas, Valor(itens, "NUMREF").toLongLong(), Numero(itens, "VALOR")));
        // A discount of 120 on an item of 100 leaves 20 and stops here, before
        // CalcularImpostosItem works on the row.
        if (ValorPositivo(Numero(itens, "DescontoItem") - Numero(itens, "VALOR")))
            throw EErro(QStringLiteral("Desconto deve ser menor que o valor do item"));
        CalcularImpostosItem(itens);
    }
    if (receber && ConjuntoDeTipos{11, 14, 15, 19, 20, 28, 30, 33, 37, 42}.Contem(tipo)) {
        // IPI on a sale needs the calculation switched on and a customer not exempt from it; with
        // PersonalizacaoCliente16, type 19 goes without it too.
        if (CalculaIPI && !ClienteSemIPI && !(PersonalizacaoCliente16() && tipo == 19)) {
            // Type 37 takes its IPI from another column than VALOR, and it is also the one type of
            // this set that skips CalcularImpostosItem below.
            const double v = tipo == 37 ? Numero(itens, "ValorUnitárioSemIsenção") : Numero(itens, "VALOR");
            Por(itens, "IPI", tributos::BuscarAliquotaIPI(consultas, Valor(itens, "NUMREF").toLongLong(), v));
        }
        if (tipo != 37)
            CalcularImpostosItem(itens);
    }
    // Called directly, with null because no field of theirs has changed. Goods and services of
    // every type that got this far pass here, and the IBS/CBS base follows once the item's other
    // taxes are in the row.
    qryDocfinitCST_PISChange(nullptr);
    qryDocfinitCST_COFINSChange(nullptr);
    if (CalculaIBSCBS)
        CalcularBaseIBSCBSItem(itens);
}

void TEdicaoDocFinanceiro::qryDocfinitValorBrutoSVChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitValorBrutoSVChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !ItemAtual(itens))
        return;
    const double bruto = Numero(*itens, "ValorBrutoSV"), desconto = Numero(*itens, "DescontoSV");
    if (ValorPositivo(desconto - bruto))
        throw EErro(QStringLiteral("O desconto deve ser menor que o valor bruto"));
    // A gross value of 150 with a discount of 30 gives a VALOR of 120. A discount equal to the
    // gross value passes the check and leaves 0.
    Por(*itens, "VALOR", bruto - desconto);
}

void TEdicaoDocFinanceiro::qryDocfinitBaseSegSocialChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitBaseSegSocialChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !ItemAtual(itens))
        return;
    // the operator's connection: the product's number a parameter, never spliced into the text
    const double aliquota =
        PrimeiroValor(QStringLiteral("select coalesce(REF.AliquotaSegSocial, PEMPRESA.SegSocialPorcentual) as ALIQINSS "
                                     "from REF inner join PEMPRESA on 1=1 where NUMREF=:N"),
                      {Valor(*itens, "NUMREF")})
            .toDouble();
    // The rate is a percentage, hence the 0.01: a base of 1000 at 11 gives 110. The product's own
    // rate comes first and the company's replaces it only when it is null, so a product registered
    // with 0 keeps 0.
    Por(*itens, "ValorSegSocial", Arredondar(Numero(*itens, "BaseSegSocial") * aliquota * 0.01));
}

void TEdicaoDocFinanceiro::qryDocfinitValorSegSocialChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitValorSegSocialChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !ItemAtual(itens))
        return;
    // Only a positive INSS value asks for a base; clearing the value on an item without a base is
    // accepted.
    if (ValorPositivo(Numero(*itens, "ValorSegSocial")) && !ValorPositivo(Numero(*itens, "BaseSegSocial")))
        throw EErro(QStringLiteral("Favor informar o valor da base do INSS."));
}

void TEdicaoDocFinanceiro::CalcularPorcentualDoItem(const QString &texto, const QString &alvo, const QString &fonte)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!ItemAtual(itens))
        return;
    // a unit column of the item: six places, as the item's other per-unit values
    const double v = TruncarCasas(TextoParaNumero(texto) * Numero(*itens, fonte) * 0.01, 6);
    if (db::Field *f = itens->findField(alvo)) {
        if (!Editando(*itens))
            itens->edit();
        f->setValue(v);
    }
}

QString TEdicaoDocFinanceiro::PorcentualDoDescontoRateado(const QString &texto)
{
    // The percentage is taken over the whole document's base value: 5 over a base of 1000 gives
    // 50, shown as "50,00".
    const double v = Arredondar(tributos::ValorBaseDoDocumento(ContextoDosTributos(), CabecalhoDosTributos())
                                * TextoParaNumero(texto) * 0.01);
    // This locale puts points between thousands, as in "1.234,50"; lblRatearDescontoClick removes
    // them before it reads such a text.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

void TEdicaoDocFinanceiro::RatearDescontoEntreOsItens(double desconto)
{
    db::Dataset *conjunto = ItensDoDocumento();
    if (!conjunto || !conjunto->isActive() || !ModuloDados)
        return;
    db::Dataset &itens = *conjunto;
    // A row still being edited is posted first, so the walk below starts from a dataset with no
    // pending change.
    if (Editando(itens))
        itens.post();
    // Controls are enabled again only if this call disabled them; a caller that had already done
    // so keeps them disabled.
    const bool desabilitou = !itens.controlsDisabled();
    if (desabilitou)
        itens.disableControls();
    const db::Bookmark marca = itens.bookmark();
    // Run on success and on failure alike. A row left in edit by an exception is not moved away
    // from, but the controls are given back even then.
    auto devolver = [&] {
        if (marca && itens.bookmarkValid(marca) && !Editando(itens))
            itens.gotoBookmark(marca);
        if (desabilitou)
            itens.enableControls();
    };
    try {
        tributos::ConsultasNoBanco consultas = ConsultasDoBanco();
        const tributos::Contexto ctx = ContextoDosTributos();
        const tributos::Cabecalho cab = CabecalhoDosTributos();
        std::vector<tributos::Item> linhas;
        std::vector<QString> aplicacoes;
        // The first pass only reads. Each row is added before its application is looked up,
        // because the lookup takes a pointer to it; that pointer holds only until the next
        // push_back, which may move the vector. Both vectors keep the order of the rows.
        for (itens.first(); !itens.eof(); itens.next()) {
            linhas.push_back(ItemDaLinha(itens, Estado.Receber));
            aplicacoes.push_back(tributos::BuscarAplicacao(ctx, cab, &linhas.back(), true, false, consultas).Codigo);
        }
        // The split needs every item at once, which is why reading and writing are two separate
        // passes.
        const std::vector<double> descontos =
            tributos::RatearDescontoNosItens(ctx, cab, *this, linhas, aplicacoes, desconto);
        std::size_t n = 0;
        // The discounts are matched to the rows by position, so this pass must meet them in the
        // same order as the first; the test of n keeps the index inside the vector.
        for (itens.first(); !itens.eof() && n < descontos.size(); itens.next(), ++n) {
            EscreverNoItem(itens, {{QStringLiteral("DescontoItem"), descontos[n]}});
            itens.post();
        }
    } catch (...) {
        devolver();
        throw;
    }
    devolver();
}

void TEdicaoDocFinanceiro::lblRatearDescontoClick(QObject *sender, const QString &texto)
{
    // The question appears only for a click, when the header already has an included discount; a
    // call with a null sender goes straight on. The default button is the second one, so a hasty
    // Enter does not replace the values.
    if (sender && ValorPositivo(Numero(TabelaEdicao, "DESCINC"))
        && Perguntar(QStringLiteral(" O rateio do valor informado irá substituir os valores que tenham sido previamente "
                                    "informados no campo Desconto incluso dos itens. Deseja continuar?"),
                     pbSimNao | pbSegundoBotaoPadrao)
               != rpSim)
        return;
    // With the points gone, "1.234,56" becomes "1234,56" and is read as 1234.56.
    QString semPontos = texto;
    semPontos.remove(u'.');
    bool ok = false;
    double total = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(semPontos, &ok);
    // A text that is no number, the empty one included, is spread as a discount of zero.
    if (!ok)
        total = 0;
    RatearDescontoEntreOsItens(total);
    dbgDocfinitExit(nullptr);
}
