/*
 * Builds the quotation spreadsheet of a map, one row per item and one column per supplier, and
 * shows, prints or exports it as a report. MontarPlanilhaDoMapa reads the database into a
 * PlanilhaDoMapa, and the preview window's Montar turns that structure into a local dataset and a
 * page laid out for the number of suppliers. The dialog picks the maps and runs the report once
 * for each. The runs are tied together by mapaAtual_, which PercorrerMapas sets before each run
 * and PassarParametros reads to know which map to load. The filter text is used twice: to choose
 * the maps, then to narrow the rows and columns inside each one.
 */
#include "CM/mapas/PlanilhaDeCotacao.h"

#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "CM/mapas/MapaCotacao.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace cm {

namespace {

using namespace sqlmapa;

// Rates, original values and supplier totals no larger than this count as zero, so a rounding
// residue is neither divided by nor taken for a real price.
constexpr double kToleranciaDaPlanilha = 0.0000004;

// Turns the number given by Ordem() into an order by list. The result goes into the SQL as text,
// so it is chosen among fixed literals, and any other number falls back to the item number.
// NUMMAPIT closes the other lists so that items with equal references and complements still come
// out in a fixed order.
QString OrdemDosItens(int ordem)
{
    switch (ordem) {
    case 1:
        return QStringLiteral("MAPCOTIT.NUMREF, MAPCOTIT.COMPLEMENT, MAPCOTIT.NUMMAPIT");
    case 2:
        return QStringLiteral("REF.Ident, MAPCOTIT.COMPLEMENT, MAPCOTIT.NUMMAPIT");
    default:
        return QStringLiteral("MAPCOTIT.NUMMAPIT");
    }
}

// The parentheses keep an "or" inside the filter from escaping the restriction to the map: "X = 1
// or X = 2" becomes " and (X = 1 or X = 2)". A blank condition adds nothing, so the query stays
// valid without a filter.
QString E(const QString &condicao)
{
    return condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" and (") + condicao + u')';
}

}

// Puts the map number before the extension, so that several maps exported in one go do not write
// over the same file: "planilha.pdf" with map 12 gives "planilha(12).pdf". Only the last suffix
// counts as the extension, so "a.b.pdf" gives "a.b(12).pdf", and a name without one gets just the
// number.
QString ArquivoDoMapa(const QString &arquivo, int mapa)
{
    const QFileInfo f(arquivo);
    const QString sufixo = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    // QFileInfo reports the folder of a bare name as ".". It is dropped unless the user typed a
    // leading dot, so a bare name stays bare.
    const QString pasta = f.path() == u"." && !arquivo.startsWith(u'.') ? QString() : f.path() + u'/';
    return pasta + f.completeBaseName() + u'(' + QString::number(mapa) + u')' + sufixo;
}

// The factor that brings an old price to today's value: the stored procedure corrects the amount
// and the result is divided by the original, so 200 corrected to 210 gives 1.05. It is 1 when
// there is nothing to correct or the procedure returns null, so the factor can be used without a
// test for missing data.
double IndiceDeCorrecao(db::Connection &c, const QString &indice, double original, const QDate &data, const QDate &hoje)
{
    // Besides saving the call, this keeps the division at the end from having a zero divisor.
    if (indice.trimmed().isEmpty() || std::abs(original) <= kToleranciaDaPlanilha || !data.isValid())
        return 1;
    db::Dataset p;
    p.setConnection(&c);
    p.setProcedureName(QStringLiteral("AtualizarValor"));
    const std::vector<std::pair<QString, QVariant>> entradas{{QStringLiteral("Indice"), indice.trimmed()},
                                                             {QStringLiteral("ValorOriginal"), original},
                                                             {QStringLiteral("DataDoValorOriginal"), data.startOfDay()},
                                                             {QStringLiteral("DataAtual"), hoje.startOfDay()}};
    for (const auto &[nome, v] : entradas) {
        p.params().add(db::Param(nome, db::FieldType::Unknown));
        p.paramByName(nome).setValue(v);
    }
    // The output parameter has to be declared before the procedure runs, and its value is read
    // only afterwards.
    p.params().add(db::Param(QStringLiteral("ValorAtual"), db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    const QVariant atual = p.paramByName(QStringLiteral("ValorAtual")).value();
    return atual.isNull() ? 1 : atual.toDouble() / original;
}

// Reads one map into the structure the report is drawn from, raising EErro when the map does not
// exist. Suppliers are read before items because each row's cells are addressed by supplier
// position. The conditions are SQL text put into the queries as they are: the product one must use
// columns of the item query, the supplier one columns of MAPCOTSI. An empty condition restricts
// nothing.
PlanilhaDoMapa MontarPlanilhaDoMapa(db::Connection &c, int mapa, bool usarVencedor, int ordem, const QString &condicaoProduto,
                                    const QString &condicaoFornecedor)
{
    PlanilhaDoMapa p;
    p.Mapa = mapa;
    const auto m = ler(c, QStringLiteral("select * from MAPCOT where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
    if (m->isEmpty())
        throw EErro(QString::fromUtf8("Mapa de cotação %1 não encontrado").arg(mapa));
    const auto data = [&](const char *campo) {
        const QVariant v = valor(*m, QString::fromLatin1(campo));
        return v.isNull() ? QDate() : v.toDateTime().date();
    };
    p.Abertura = data("DATINIMAP");
    p.Previsao = data("DATFECMAP");
    p.Taxa = valor(*m, QStringLiteral("TAXA"));
    p.Observacao = valor(*m, QStringLiteral("OBSERVACAO")).toString().trimmed();
    // the rate the bids' instalments are brought to today with, and the company's correction index
    const auto empresa = ler(c, QStringLiteral("select top 1 Taxa, Indice from PEMPRESA"));
    // A map whose rate reads as zero uses the company's rate, and zero when there is no company
    // row. Only this local variable takes the fallback; p.Taxa keeps what the map stores, and that
    // is what the header prints.
    double taxa = numero(*m, QStringLiteral("TAXA"));
    if (std::abs(taxa) <= kToleranciaDaPlanilha)
        taxa = empresa->isEmpty() ? 0 : numero(*empresa, QStringLiteral("Taxa"));
    const QString indice = empresa->isEmpty() ? QString() : valor(*empresa, QStringLiteral("Indice")).toString().trimmed();
    // The server's date is preferred, so workstations with different clocks get the same figures.
    // The one date serves both the present value of the bids and the correction of past prices.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // Counts every item of the map without the product condition, so with a filter on the header
    // can show more items than there are rows.
    p.Itens = int(numero(*ler(c, QStringLiteral("select count(*) as N from MapcotIt where NUMMAP = :M"), {{QStringLiteral("M"), mapa}}),
                         QStringLiteral("N")));

    // every supplier that bid on an item of the map, by name
    const auto f = ler(c, QString::fromUtf8(
        "select MAPCOTSI.FORNECEDOR, min(CADASTRO.NOMECAD) as NOME,\n"
        "  min((select min(k.Nome) from CONTATOS k where k.Numcad = MAPCOTSI.FORNECEDOR\n"
        "       and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA))) as CONTATO,\n"
        "  min(CADASTRO.TELEFONE) as TELEFONE\n"
        "from MAPCOTSI join MAPCOTIT on MAPCOTIT.NUMMAPIT = MAPCOTSI.NUMMAPIT\n"
        "left join CADASTRO on CADASTRO.NUMCAD = MAPCOTSI.FORNECEDOR\n"
        "where MAPCOTIT.NUMMAP = :M%1\n"
        "group by MAPCOTSI.FORNECEDOR order by min(CADASTRO.NOMECAD), MAPCOTSI.FORNECEDOR").arg(E(condicaoFornecedor)),
                       {{QStringLiteral("M"), mapa}});
    // From supplier number to position in p.Fornecedores. The same position is the cell index in
    // every row and the column in the report, so the list must not be reordered once this is
    // filled.
    std::map<int, size_t> coluna;
    for (; !f->eof(); f->next()) {
        FornecedorDaPlanilha x;
        x.Numero = valor(*f, QStringLiteral("FORNECEDOR")).toInt();
        x.Nome = valor(*f, QStringLiteral("NOME")).toString().trimmed();
        x.Contato = valor(*f, QStringLiteral("CONTATO")).toString().trimmed();
        x.Telefone = valor(*f, QStringLiteral("TELEFONE")).toString().trimmed();
        coluna[x.Numero] = p.Fornecedores.size();
        p.Fornecedores.push_back(x);
    }

    // The left joins keep items without a product and products never bought. A second row in
    // UltimaCompra for the same product would repeat the item and add it twice to the total, so
    // the query relies on one row per product.
    const auto itens = ler(c, QStringLiteral(
        "select MAPCOTIT.NUMMAPIT, MAPCOTIT.NUMREF, MAPCOTIT.COMPLEMENT, MAPCOTIT.QTDE, REF.Ident as DESCRICAO, REF.Unidade as UNIDADE,\n"
        "  u.valor as ULTIMA, u.IPI as ULTIMAIPI, u.Qtde as ULTIMAQTDE, u.dataemi as ULTIMADATA\n"
        "from MAPCOTIT left join REF on REF.Numref = MAPCOTIT.NUMREF left join UltimaCompra u on u.NUMREF = MAPCOTIT.NUMREF\n"
        "where MAPCOTIT.NUMMAP = :M%1\n"
        "order by %2").arg(E(condicaoProduto), OrdemDosItens(ordem)),
                           {{QStringLiteral("M"), mapa}});
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (; !itens->eof(); itens->next()) {
        LinhaDaPlanilha l;
        l.Qtde = numero(*itens, QStringLiteral("QTDE"));
        const QString complemento = valor(*itens, QStringLiteral("COMPLEMENT")).toString().trimmed();
        // Fifteen significant digits in general format print 10 as "10" and 2.5 as "2,5", with no
        // padding zeros.
        const QString qtde = br.toString(l.Qtde, 'g', 15);
        // An item with a product reads like "Cimento CP II - Nº 15 - 10 - SC". Blank parts are
        // filtered out before joining, so a missing complement leaves no stray space. The four
        // texts are replaced in a single arg call, so a "%1" inside a description is not taken for
        // a placeholder. An item without a product shows its complement and quantity.
        if (!valor(*itens, QStringLiteral("NUMREF")).isNull())
            l.Descricao = QString::fromUtf8("%1 - Nº %2 - %3 - %4")
                              .arg(QStringList{valor(*itens, QStringLiteral("DESCRICAO")).toString().trimmed(), complemento}
                                       .filter(QRegularExpression(QStringLiteral("\\S")))
                                       .join(u' '),
                                   valor(*itens, QStringLiteral("NUMREF")).toString(), qtde,
                                   valor(*itens, QStringLiteral("UNIDADE")).toString().trimmed());
        else
            l.Descricao = complemento + QStringLiteral(" - ") + qtde;
        // One cell per supplier column, including those that did not bid on this item, because
        // Montar indexes the cells by column without checking the size.
        l.Celulas.resize(p.Fornecedores.size());
        // The available quantity gets an alias because its column name has a space and an accent.
        // For an item without a product the P parameter is null, the comparison matches nothing
        // and no agreement value is found. Bids come in the order of their number, so if a
        // supplier has two for one item the later one fills the cell.
        const auto lances = ler(c, QString::fromUtf8(
            "select MAPCOTSI.*, MAPCOTSI.[Qtde disponível] as DISPONIVEL, o.DESCOPE,\n"
            "  (select max(a.VALOR) from REFFOR a where a.NUMREF = :P and a.FORNECEDOR = MAPCOTSI.FORNECEDOR\n"
            "     and a.SITUACAO = 'A' and a.VALOR is not null) as ACORDO\n"
            "from MAPCOTSI left join OPERACAO o on o.OPERACAO = MAPCOTSI.OPERACAO\n"
            "where MAPCOTSI.NUMMAPIT = :I%1 order by MAPCOTSI.NUMMAPSI").arg(E(condicaoFornecedor)),
                                {{QStringLiteral("I"), valor(*itens, QStringLiteral("NUMMAPIT"))},
                                 {QStringLiteral("P"), valor(*itens, QStringLiteral("NUMREF"))}});
        for (; !lances->eof(); lances->next()) {
            // The columns were read by an earlier query, so a bid written in between by another
            // workstation may belong to a supplier with no column. It is skipped rather than given
            // a wrong position.
            const auto k = coluna.find(valor(*lances, QStringLiteral("FORNECEDOR")).toInt());
            if (k == coluna.end())
                continue;
            CelulaDaPlanilha &cel = l.Celulas[k->second];
            FornecedorDaPlanilha &forn = p.Fornecedores[k->second];
            cel.Cotou = true;
            std::vector<ParcelaDaProposta> parcelas;
            for (const auto v = ler(c, QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = :S order by id"),
                                    {{QStringLiteral("S"), valor(*lances, QStringLiteral("NUMMAPSI"))}});
                 !v->eof(); v->next())
                parcelas.push_back({valor(*v, QStringLiteral("Data")).toDateTime().date(), numero(*v, QStringLiteral("Valor"))});
            // Instalments totalling 100 that are worth 95 today give 0.95; a bid without
            // instalments gives 1. The rate is the one settled above, which may be the company's.
            cel.IndiceDeflacao = IndiceDeDeflacao(hoje, taxa, parcelas);
            // The cell compares unit prices with IPI: 10.00 plus 0.50 shows 10.50. Freight, other
            // costs and discount stay out of it and are added up per supplier for the footer.
            cel.Valor = numero(*lances, QStringLiteral("VALORUNI")) + numero(*lances, QStringLiteral("IPI"));
            const double disponivel = numero(*lances, QStringLiteral("DISPONIVEL"));
            // Kept only when the supplier has less than the item asks: with an item of 10, a
            // supplier with 6 stores 6, and one with 10 or more stores 0. Zero means nothing to
            // point out, and Montar then leaves the quantity line blank.
            cel.Disponivel = disponivel < l.Qtde ? disponivel : 0;
            cel.Vencedor = valor(*lances, QStringLiteral("VENCEDOR")).toString().trimmed().toUpper() == u"S";
            cel.Acordo = numero(*lances, QStringLiteral("ACORDO")) > 0;
            // The footer amounts grow with each bid read, so with a product condition they cover
            // the listed items and not the whole map.
            forn.Valor += numero(*lances, QStringLiteral("VALOR"));
            forn.Frete += numero(*lances, QStringLiteral("FRETE"));
            forn.Outros += numero(*lances, QStringLiteral("OUTROS"));
            forn.Desconto += numero(*lances, QStringLiteral("DESCONTO"));
            forn.Pagar += numero(*lances, QStringLiteral("PAGAR"));
            // The footer has room for one payment condition and one delivery date per supplier, so
            // the last bid that has one decides. A bid without them does not erase what an earlier
            // one gave.
            const QString condicao = valor(*lances, QStringLiteral("DESCOPE")).toString().trimmed();
            if (!condicao.isEmpty())
                forn.Condicao = condicao;
            const QVariant entrega = valor(*lances, QStringLiteral("ENTREGA"));
            if (!entrega.isNull())
                forn.Entrega = entrega.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        // the best value of the line: the winner's, or the lowest positive one
        for (size_t k = 0; k < l.Celulas.size(); ++k) {
            const CelulaDaPlanilha &cel = l.Celulas[k];
            if (!cel.Cotou)
                continue;
            // With the winner option a row without a winner keeps Melhor empty. Otherwise zero
            // quotes are ignored and the strict comparison gives a tie to the first column, which
            // is the first supplier by name: quotes of 0, 12, 10 and 10 choose the third.
            if (usarVencedor) {
                if (cel.Vencedor) {
                    l.Melhor = cel.Valor;
                    l.MelhorFornecedor = p.Fornecedores[k].Nome;
                }
            } else if (cel.Valor > 0 && (!l.Melhor || cel.Valor < *l.Melhor)) {
                l.Melhor = cel.Valor;
                l.MelhorFornecedor = p.Fornecedores[k].Nome;
            }
        }
        // Keeps a missing value apart from a real zero, so that the dataset field can stay null
        // instead of showing 0.
        const auto talvez = [](const db::Dataset &d, const char *campo) {
            const QVariant v = valor(d, QString::fromLatin1(campo));
            return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
        };
        const auto dataDe = [](const db::Dataset &d, const char *campo) {
            const QVariant v = valor(d, QString::fromLatin1(campo));
            return v.isNull() ? QDate() : v.toDateTime().date();
        };
        l.ValorUltimaCompra = talvez(*itens, "ULTIMA");
        l.QtdeUltimaCompra = talvez(*itens, "ULTIMAQTDE");
        l.DataUltimaCompra = dataDe(*itens, "ULTIMADATA");
        // The latest entry is looked up by product, so an item without one keeps these fields
        // empty.
        if (!valor(*itens, QStringLiteral("NUMREF")).isNull()) {
            const auto e = ler(c, QStringLiteral("select top 1 valor, Qtde, datent from UltimaEntrada where NUMREF = :P order by datent desc"),
                               {{QStringLiteral("P"), valor(*itens, QStringLiteral("NUMREF"))}});
            if (!e->isEmpty()) {
                l.ValorUltimaEntrada = talvez(*e, "valor");
                l.QtdeUltimaEntrada = talvez(*e, "Qtde");
                l.DataUltimaEntrada = dataDe(*e, "datent");
            }
        }
        // A missing price goes in as 0, and IndiceDeCorrecao then answers 1 without calling the
        // procedure.
        l.IndiceCorrecaoCompra = IndiceDeCorrecao(c, indice, l.ValorUltimaCompra.value_or(0), l.DataUltimaCompra, hoje);
        l.IndiceCorrecaoEntrada = IndiceDeCorrecao(c, indice, l.ValorUltimaEntrada.value_or(0), l.DataUltimaEntrada, hoje);
        const double ultima = numero(*itens, QStringLiteral("ULTIMA"));
        const double melhor = l.Melhor.value_or(0);
        // Zero when the row has no best value to compare with; Montar then leaves the last
        // purchase text out of that row.
        l.UltimaCompra = melhor > 0 ? ultima + numero(*itens, QStringLiteral("ULTIMAIPI")) : 0;
        l.Porcentual = melhor > 0 && ultima > 0 ? (melhor / ultima - 1) * 100 : 0;
        // Three units at a best value of 10.50 add 31.50 to the map's total. A row without a best
        // value adds nothing.
        p.ValorTotal += melhor * l.Qtde;
        p.Linhas.push_back(std::move(l));
    }

    // the cheapest freight and other costs, the largest discount, among suppliers that quoted
    for (const FornecedorDaPlanilha &x : p.Fornecedores) {
        // A supplier whose bids add to nothing must not take part: its freight of zero would win
        // as the cheapest.
        if (x.Valor <= kToleranciaDaPlanilha)
            continue;
        // An empty Valor means no supplier has been considered yet, so the first one is always
        // taken, even with zero. Strict comparisons leave ties with the first by name. Freight,
        // other costs and discount are chosen separately and may come from three different
        // suppliers.
        if (!p.Frete.Valor || x.Frete < *p.Frete.Valor)
            p.Frete = {x.Frete, x.Nome};
        if (!p.Outros.Valor || x.Outros < *p.Outros.Valor)
            p.Outros = {x.Outros, x.Nome};
        if (!p.Desconto.Valor || x.Desconto > *p.Desconto.Valor)
            p.Desconto = {x.Desconto, x.Nome};
    }
    return p;
}

}

namespace {

const QLocale kBrasilPlanilha(QLocale::Portuguese, QLocale::Brazil);

// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString Dinheiro(double v)
{
    return kBrasilPlanilha.toString(v, 'f', 2);
}

// With no supplier chosen the text is empty, so the footer does not show a zero that nobody
// quoted.
QString ComFornecedor(const cm::MelhorDoRodape &m)
{
    return m.Valor ? Dinheiro(*m.Valor) + QStringLiteral(" - ") + m.Fornecedor : QString();
}

// Adds a small wrapped text to a band and returns it so the caller can adjust it further, such as
// its stretch or an underlined font. The band owns the memo; the reference is good only while the
// band exists, and clearPages at the start of the next layout ends that.
report::Memo &Texto(report::Band &b, const QString &nome, const QRectF &r, const QString &texto, bool negrito = false,
                    Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto memo = std::make_unique<report::Memo>(nome, r, texto);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    f.setBold(negrito);
    memo->setFont(f);
    memo->setAlignment(alinhamento | Qt::AlignTop);
    memo->setWordWrap(true);
    // The pointer has been moved into the band at this point, so the memo can be reached only
    // through what add returns.
    auto &m = static_cast<report::Memo &>(b.add(std::move(memo)));
    return m;
}

// Texts of the program reach the memos through variables, so no name or observation is read
// as an expression.
QString Variavel(report::Report &r, const QString &nome, const QString &valor)
{
    // The memo holds just the bracketed name, so each text needs a name of its own: two texts
    // sharing one would show the same value. That is why callers append the supplier or row
    // number.
    r.variables().setValue(nome, valor, QStringLiteral("Controle"));
    return u'[' + nome + u']';
}

}

// The local dataset takes the place of the framework's one under the same name, frpCampos, so that
// expressions written against that name read the rows filled by Montar. The old one is removed
// first to free the name.
TCotacaoPlanilhaVisualizacao::TCotacaoPlanilhaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("CotacaoPlanilhaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Planilha de cotação - Visualização"));
    Planilha.setLocal(true);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Planilha);
}

// Rebuilds both the dataset and the page for one map, since the number of columns follows the
// number of suppliers. The dataset is filled before the page is drawn. The UsarVencedor variable
// must be set before this is called, because the title of the last column reads it.
void TCotacaoPlanilhaVisualizacao::Montar(const cm::PlanilhaDoMapa &p)
{
    const int n = int(p.Fornecedores.size());
    Planilha.close();
    // Always removes the last field, so the count shrinks on each pass and no index shifts under
    // the loop.
    while (Planilha.fieldCount() > 0)
        Planilha.removeField(Planilha.field(Planilha.fieldCount() - 1));
    Planilha.addField(QString::fromUtf8("Descricao"), db::FieldType::String, 250);
    // Field names count suppliers from 1 while the vectors count from 0, so column k of the
    // structure is C and Q followed by k + 1 throughout this method.
    for (int k = 1; k <= n; ++k) {
        Planilha.addField(QStringLiteral("C%1").arg(k), db::FieldType::String, 40);
        Planilha.addField(QStringLiteral("Q%1").arg(k), db::FieldType::String, 20);
    }
    Planilha.addField(QStringLiteral("Melhor"), db::FieldType::String, 120);
    Planilha.addField(QStringLiteral("Ultima"), db::FieldType::String, 60);
    // what stored models read besides the default layout's cells
    for (int k = 1; k <= n; ++k)
        Planilha.addField(QStringLiteral("D%1").arg(k), db::FieldType::Float);
    for (const char *campo : {"ValorUltimaCompra", "QtdeUltimaCompra", "ValorUltimaEntrada", "QtdeUltimaEntrada", "IndiceCorrecaoCompra",
                              "IndiceCorrecaoEntrada"})
        Planilha.addField(QString::fromLatin1(campo), db::FieldType::Float);
    Planilha.addField(QStringLiteral("DataUltimaCompra"), db::FieldType::DateTime);
    Planilha.addField(QStringLiteral("DataUltimaEntrada"), db::FieldType::DateTime);
    // Opened only after the last addField, because the set of fields has to be complete before
    // rows are appended.
    Planilha.open();
    for (const cm::LinhaDaPlanilha &l : p.Linhas) {
        Planilha.append();
        Planilha.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        for (int k = 0; k < n; ++k) {
            const cm::CelulaDaPlanilha &c = l.Celulas[size_t(k)];
            if (!c.Cotou)
                continue;  // a supplier that did not quote leaves its cell empty
            Planilha.fieldByName(QStringLiteral("C%1").arg(k + 1)).setValue(Dinheiro(c.Valor));
            Planilha.fieldByName(QStringLiteral("D%1").arg(k + 1)).setValue(c.IndiceDeflacao);
            if (c.Disponivel > 0)
                Planilha.fieldByName(QStringLiteral("Q%1").arg(k + 1)).setValue(kBrasilPlanilha.toString(c.Disponivel, 'g', 15));
        }
        // Writes nothing for an empty optional, so the field stays null and a model can tell
        // "never bought" from "bought at zero".
        const auto opcional = [this](const char *campo, const std::optional<double> &v) {
            if (v)
                Planilha.fieldByName(QString::fromLatin1(campo)).setValue(*v);
        };
        opcional("ValorUltimaCompra", l.ValorUltimaCompra);
        opcional("QtdeUltimaCompra", l.QtdeUltimaCompra);
        opcional("ValorUltimaEntrada", l.ValorUltimaEntrada);
        opcional("QtdeUltimaEntrada", l.QtdeUltimaEntrada);
        // Unlike the values they go with, the indexes are always written: they are 1 when there is
        // nothing to correct.
        Planilha.fieldByName(QStringLiteral("IndiceCorrecaoCompra")).setValue(l.IndiceCorrecaoCompra);
        Planilha.fieldByName(QStringLiteral("IndiceCorrecaoEntrada")).setValue(l.IndiceCorrecaoEntrada);
        if (l.DataUltimaCompra.isValid())
            Planilha.fieldByName(QStringLiteral("DataUltimaCompra")).setValue(l.DataUltimaCompra.startOfDay());
        if (l.DataUltimaEntrada.isValid())
            Planilha.fieldByName(QStringLiteral("DataUltimaEntrada")).setValue(l.DataUltimaEntrada.startOfDay());
        if (l.Melhor)
            Planilha.fieldByName(QStringLiteral("Melhor")).setValue(Dinheiro(*l.Melhor) + QStringLiteral(" - ") + l.MelhorFornecedor);
        // Shows the price and the change against it, for example "10,00 (5,0%)".
        if (l.UltimaCompra > 0)
            Planilha.fieldByName(QStringLiteral("Ultima"))
                .setValue(Dinheiro(l.UltimaCompra) + QStringLiteral(" (") + kBrasilPlanilha.toString(l.Porcentual, 'f', 1) + QStringLiteral("%)"));
        Planilha.post();
    }
    // Appending leaves the cursor on the last row, so it goes back to the first before the report
    // reads the data.
    Planilha.first();

    // one page across: the item, a column per supplier, the best
    report::Report &r = Relatorio;
    // Pages already in the report are dropped, since a layout drawn for another number of
    // suppliers would name fields that may no longer exist.
    r.clearPages();
    report::Page &pagina = r.addPage();
    pagina.setPaper(9, 0, 0, report::Orientation::Landscape);
    pagina.setMargins(QMarginsF(30, 30, 30, 30));
    const double largura = 1060, esquerda = 230, direita = 140;
    // The suppliers share what the description and the best value leave, 1060 - 230 - 140 = 690:
    // three suppliers get 230 each. A column is never narrower than 50, and the test on n avoids
    // dividing by zero when nobody bid.
    const double coluna = n > 0 ? std::max(50.0, (largura - esquerda - direita) / n) : 0;
    const auto x = [&](int k) { return esquerda + coluna * k; };
    // The best value column starts where the last supplier ends, or right after the description
    // when there are no suppliers.
    const double xDireita = esquerda + coluna * n;

    report::Band &cabecalho = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 78));
    Texto(cabecalho, QStringLiteral("memMapa"), QRectF(0, 0, 520, 12),
          QString::fromUtf8("Mapa de cotação número: ") + Variavel(r, QStringLiteral("PlanilhaMapa"), QString::number(p.Mapa)), true);
    // A map without a rate of its own prints a blank here and not "0%", since p.Taxa keeps null.
    Texto(cabecalho, QStringLiteral("memDatas"), QRectF(0, 12, largura, 12),
          QStringLiteral("Abertura: ") + Variavel(r, QStringLiteral("PlanilhaAbertura"), p.Abertura.toString(QStringLiteral("dd/MM/yyyy")))
              + QString::fromUtf8("   Previsão: ") + Variavel(r, QStringLiteral("PlanilhaPrevisao"), p.Previsao.toString(QStringLiteral("dd/MM/yyyy")))
              + QStringLiteral("   Itens: ") + Variavel(r, QStringLiteral("PlanilhaItens"), QString::number(p.Itens))
              + QStringLiteral("   Taxa financeira: ")
              + Variavel(r, QStringLiteral("PlanilhaTaxa"), p.Taxa.isNull() ? QString() : kBrasilPlanilha.toString(p.Taxa.toDouble(), 'g', 15) + u'%'));
    Texto(cabecalho, QStringLiteral("memObservacoes"), QRectF(0, 24, largura, 12),
          QString::fromUtf8("Observações: ") + Variavel(r, QStringLiteral("PlanilhaObservacao"), p.Observacao));
    Texto(cabecalho, QStringLiteral("memProduto"), QRectF(0, 44, esquerda - 4, 30), QString::fromUtf8("Descrição do produto - Qtde - Unidade"), true);
    for (int k = 0; k < n; ++k) {
        const cm::FornecedorDaPlanilha &f = p.Fornecedores[size_t(k)];
        // a supplier with a supply agreement on some item has its name underlined
        bool acordo = false;
        for (const cm::LinhaDaPlanilha &l : p.Linhas)
            acordo = acordo || l.Celulas[size_t(k)].Acordo;
        report::Memo &m = Texto(cabecalho, QStringLiteral("detInfo%1").arg(k + 1), QRectF(x(k), 44, coluna - 4, 34),
                                Variavel(r, QStringLiteral("PlanilhaF%1").arg(k + 1), f.Nome + u'\n' + f.Contato + u'\n' + f.Telefone), true,
                                Qt::AlignHCenter);
        if (acordo) {
            QFont fonte = m.font();
            fonte.setUnderline(true);
            m.setFont(fonte);
        }
    }
    // The heading follows the same option the values were computed with, passed through the
    // report's variable. Its presence is tested before find is dereferenced; without the variable
    // the heading is "Melhor valor".
    Texto(cabecalho, QStringLiteral("memMelhor"), QRectF(xDireita, 44, direita, 30),
          QString::fromUtf8("%1\nÚltima compra").arg(r.variables().contains(QStringLiteral("UsarVencedor"))
                                                          && r.variables().find(QStringLiteral("UsarVencedor"))->value.toString() == u"1"
                                                      ? QStringLiteral("Vencedor")
                                                      : QStringLiteral("Melhor valor")),
          true);

    // Tied to frpCampos, this band is printed once per dataset row. Its memos refer to fields by
    // name, so renaming a field above means changing the expressions here too.
    report::Band &linhas = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndItens"), QRectF(0, 90, largura, 24));
    linhas.setDataset(QStringLiteral("frpCampos"));
    // A long description grows downwards instead of being cut.
    Texto(linhas, QStringLiteral("detProduto"), QRectF(0, 0, esquerda - 4, 22), QStringLiteral("[frpCampos.\"Descricao\"]")).setStretch(true);
    for (int k = 0; k < n; ++k) {
        // the value, and below it what the supplier has when it is less than the item asks
        Texto(linhas, QStringLiteral("detValor%1").arg(k + 1), QRectF(x(k), 0, coluna - 4, 11), QStringLiteral("[frpCampos.\"C%1\"]").arg(k + 1),
              false, Qt::AlignRight);
        Texto(linhas, QStringLiteral("detQtde%1").arg(k + 1), QRectF(x(k), 11, coluna - 4, 11), QStringLiteral("[frpCampos.\"Q%1\"]").arg(k + 1),
              false, Qt::AlignRight);
    }
    Texto(linhas, QStringLiteral("detMelhor"), QRectF(xDireita, 0, direita, 11), QStringLiteral("[frpCampos.\"Melhor\"]"));
    Texto(linhas, QStringLiteral("detUltima"), QRectF(xDireita, 11, direita, 11), QStringLiteral("[frpCampos.\"Ultima\"]"));

    report::Band &rodape = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndRodape"), QRectF(0, 130, largura, 90));
    // The position in this list is the row in the footer, 12 units each. The lists of values and
    // names below follow the same order, so a row added here must be added at the same place in
    // them.
    const QStringList rotulos{QStringLiteral("Total"), QStringLiteral("Frete"), QStringLiteral("Outros"), QStringLiteral("Descontos"),
                              QStringLiteral("Valor a pagar"), QString::fromUtf8("Condições de pagamento"), QStringLiteral("Data de entrega")};
    for (int i = 0; i < rotulos.size(); ++i)
        Texto(rodape, QStringLiteral("sumRotulo%1").arg(i + 1), QRectF(0, 12.0 * i, esquerda - 4, 12), rotulos[i], true);
    for (int k = 0; k < n; ++k) {
        const cm::FornecedorDaPlanilha &f = p.Fornecedores[size_t(k)];
        const QStringList valores{Dinheiro(f.Valor), Dinheiro(f.Frete), Dinheiro(f.Outros), Dinheiro(f.Desconto), Dinheiro(f.Pagar), f.Condicao,
                                  f.Entrega};
        // Each name serves twice: with the supplier's number it names the memo, and with a prefix
        // it names the variable, as in sumFrete2 and PlanilhasumFrete2.
        const QStringList nomes{QStringLiteral("sumValor"), QStringLiteral("sumFrete"), QStringLiteral("sumOutros"), QStringLiteral("sumDesconto"),
                                QStringLiteral("sumPagar"), QStringLiteral("sumOperacao"), QStringLiteral("sumEntrega")};
        for (int i = 0; i < valores.size(); ++i)
            Texto(rodape, nomes[i] + QString::number(k + 1), QRectF(x(k), 12.0 * i, coluna - 4, 12),
                  Variavel(r, QStringLiteral("Planilha%1%2").arg(nomes[i]).arg(k + 1), valores[i]), false, Qt::AlignRight);
    }
    // Five values against seven labels: payment conditions and delivery date have no best one, so
    // those rows stay blank in this column. The fifth, the final amount, is in bold.
    const QStringList melhores{Dinheiro(p.ValorTotal), ComFornecedor(p.Frete), ComFornecedor(p.Outros), ComFornecedor(p.Desconto),
                               Dinheiro(p.Final())};
    for (int i = 0; i < melhores.size(); ++i)
        Texto(rodape, QStringLiteral("sumMelhor%1").arg(i + 1), QRectF(xDireita, 12.0 * i, direita, 12),
              Variavel(r, QStringLiteral("PlanilhaMelhor%1").arg(i + 1), melhores[i]), i == 4);
}

TCotacaoPlanilha::TCotacaoPlanilha(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CotacaoPlanilha"));
    setWindowTitle(QString::fromUtf8("Planilha de cotação"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The six blank lines are slots numbered 3 to 8 that SelecionarMapas fills by position, so a
    // line added or removed here shifts all of them. The left join keeps items without bids, and
    // distinct undoes the repetition it causes for items with several.
    Campos.setSql(QStringList{QStringLiteral("select distinct MAPCOTIT.NUMMAP from MAPCOTIT"),
                              QStringLiteral("left join MAPCOTSI"), QStringLiteral("on MAPCOTSI.NUMMAPIT = MAPCOTIT.NUMMAPIT"),
                              QString(), QString(), QString(), QString(), QString(), QString(),
                              QStringLiteral("order by MAPCOTIT.NUMMAP")});
    // The column name given here is also the key by which Condicao finds the field, so both places
    // must spell it alike.
    const auto campo = [this](const QString &nome, const QString &coluna) {
        TInfoCampoFiltro c;
        c.Nome = nome;
        c.NomeCompleto = coluna;
        c.TipoDado = db::FieldType::Integer;
        camposDaPlanilha_.push_back(c);
    };
    campo(QString::fromUtf8("Número do mapa"), QStringLiteral("MAPCOTIT.NUMMAP"));
    campo(QStringLiteral("Produto"), QStringLiteral("MAPCOTIT.NUMREF"));
    campo(QStringLiteral("Fornecedor"), QStringLiteral("MAPCOTSI.FORNECEDOR"));
    // The inherited order label and field list are hidden; this report has its own choice of order
    // in rdbOrdem.
    lblOrdem->hide();
    clbCampos->hide();
    cbxUsarVencedor = new QCheckBox(QStringLiteral("Mostrar valor do fornecedor vencedor"), pgnOpcoes);
    cbxUsarVencedor->setObjectName(QStringLiteral("cbxUsarVencedor"));
    rdbOrdem = new QGroupBox(QStringLiteral("Ordenar produtos por"), pgnOpcoes);
    rdbOrdem->setObjectName(QStringLiteral("rdbOrdem"));
    auto *ordem = new QVBoxLayout(rdbOrdem);
    rbtInsercao = new QRadioButton(QString::fromUtf8("Inserção"), rdbOrdem);
    rbtNumero = new QRadioButton(QString::fromUtf8("Número"), rdbOrdem);
    rbtIdentificacao = new QRadioButton(QString::fromUtf8("Identificação"), rdbOrdem);
    rbtInsercao->setChecked(true);
    for (QRadioButton *b : {rbtInsercao, rbtNumero, rbtIdentificacao})
        ordem->addWidget(b);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxUsarVencedor, 4, 0);
        grade->addWidget(rdbOrdem, 5, 0);
    }
    // The options are remembered as text. They are registered before RestaurarMemorias at the end
    // of the constructor, so that their saved values can be restored too.
    MemoriaLocal.addText(QStringLiteral("cbxUsarVencedor.Checked"), [this] { return cbxUsarVencedor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                         [this](const QString &t) { cbxUsarVencedor->setChecked(t == u"1"); });
    MemoriaLocal.addText(QStringLiteral("rdbOrdem.ItemIndex"), [this] { return QString::number(Ordem()); },
                         [this](const QString &t) {
                             // Text that is not a number converts to 0, so a damaged or absent
                             // value selects insertion order.
                             const int i = t.toInt();
                             (i == 1 ? rbtNumero : i == 2 ? rbtIdentificacao : rbtInsercao)->setChecked(true);
                         });
    // one run per map replaces the framework's single run
    btnVisualizar->disconnect();
    btnImprimir->disconnect();
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { VisualizarMapas(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ImprimirMapas(); });
    Inicializar();
    // the filter dialog offers the map, the product and the supplier
    CamposDoFiltro = camposDaPlanilha_;
    RestaurarMemorias();
}

// These numbers are saved with the user's options and read by OrdemDosItens, so they must keep
// their meaning: 0 insertion, 1 number, 2 identification.
int TCotacaoPlanilha::Ordem() const
{
    return rbtNumero->isChecked() ? 1 : rbtIdentificacao->isChecked() ? 2 : 0;
}

QString TCotacaoPlanilha::DescricaoDaOrdem()
{
    switch (Ordem()) {
    case 1:
        return QString::fromUtf8("Itens ordenados por número");
    case 2:
        return QString::fromUtf8("Itens ordenados por identificação");
    default:
        return QString::fromUtf8("Itens ordenados por inserção");
    }
}

// Extracts from the filter text the SQL for a single column, by giving MontarFiltroSQL a list with
// that field alone. This lets one filter text serve queries that do not join the same tables. An
// empty result means no restriction: filter ignored, blank, marked as having none, or column
// unknown.
QString TCotacaoPlanilha::Condicao(const QString &nome, const QString &coluna)
{
    const QString filtro = memFiltro->toPlainText();
    if (cbxIgnorarFiltro->isChecked() || filtro.trimmed().isEmpty() || filtro.startsWith(TextoSemFiltro))
        return {};
    for (const TInfoCampoFiltro &c : camposDaPlanilha_)
        if (c.NomeCompleto == coluna)
            return MontarFiltroSQL(filtro, std::vector<TInfoCampoFiltro>{c});
    Q_UNUSED(nome);
    return {};
}

std::vector<int> TCotacaoPlanilha::SelecionarMapas()
{
    TAmpulheta ampulheta;
    const QString mapa = Condicao(QString::fromUtf8("Número do mapa"), QStringLiteral("MAPCOTIT.NUMMAP"));
    const QString produto = Condicao(QStringLiteral("Produto"), QStringLiteral("MAPCOTIT.NUMREF"));
    const QString fornecedor = Condicao(QStringLiteral("Fornecedor"), QStringLiteral("MAPCOTSI.FORNECEDOR"));
    Campos.close();
    const bool algum = !mapa.isEmpty() || !produto.isEmpty() || !fornecedor.isEmpty();
    Campos.setSqlLine(3, algum ? QStringLiteral("where") : QString());
    Campos.setSqlLine(4, mapa);
    Campos.setSqlLine(5, !mapa.isEmpty() && !produto.isEmpty() ? QStringLiteral("AND") : QString());
    Campos.setSqlLine(6, produto);
    // The supplier needs an AND when either of the other two conditions comes before it, not just
    // the product.
    Campos.setSqlLine(7, !fornecedor.isEmpty() && (!mapa.isEmpty() || !produto.isEmpty()) ? QStringLiteral("AND") : QString());
    Campos.setSqlLine(8, fornecedor);
    Campos.setSqlLine(0, QStringLiteral("select distinct MAPCOTIT.NUMMAP from MAPCOTIT"));
    Campos.setSqlLine(9, QStringLiteral("order by MAPCOTIT.NUMMAP"));
    Campos.open();
    std::vector<int> mapas;
    for (; !Campos.eof(); Campos.next())
        mapas.push_back(Campos.field(0).asInteger());
    return mapas;
}

// Up to 50 maps run without a question; from 51 on the user has to confirm, and any other answer
// stops the run before the first map.
bool TCotacaoPlanilha::ConfirmarQuantidade(int mapas, const QString &acao)
{
    if (mapas <= 50)
        return true;
    return MensagemPergunta(QString::fromUtf8("Serão emitidos %1 mapas, o que será demorado e ainda poderá ocorrer estouro de memória. "
                                              "Você confirma a %2 ?")
                                .arg(mapas)
                                .arg(acao),
                            4 | 0x100)
           == 6;
}

// Runs porMapa once for each selected map under a progress window. mapaAtual_ holds the map only
// during the loop and goes back to 0 at the end and on an exception, which is what lets
// PassarParametros ignore calls outside a run. Exceptions are passed on after the window is ended,
// so the callers report them.
void TCotacaoPlanilha::PercorrerMapas(const QString &acao, const std::function<void(int)> &porMapa)
{
    const std::vector<int> mapas = SelecionarMapas();
    if (!ConfirmarQuantidade(int(mapas.size()), acao))
        return;
    const int n = int(mapas.size());
    TEvolucao evolucao(this);
    // The window is a local variable, so it must not delete itself when closed.
    evolucao.LiberarAoFechar = false;
    evolucao.DefinirFase(QStringLiteral("Aguarde..."));
    // The total is at least 1 so an empty selection does not give an empty scale. The step is a
    // tenth of the maps from 11 on, so 25 maps advance in steps of 2, and up to 10 maps in steps
    // of 1.
    evolucao.Preparar(100, std::max(1, n), n >= 11 ? n / 10 : 1);
    evolucao.Iniciar();
    bool cancelado = false;
    try {
        for (const int mapa : mapas) {
            evolucao.DefinirFase(QStringLiteral("Imprimindo mapa ") + QString::number(mapa));
            // Lets the window repaint and a click on cancel arrive before it is tested. Cancelling
            // takes effect between maps, so those already done stay done.
            QCoreApplication::processEvents();
            if (evolucao.Cancelado()) {
                cancelado = true;
                break;
            }
            // Must come before porMapa, since the run it starts reads this to know which map to
            // load.
            mapaAtual_ = mapa;
            porMapa(mapa);
            evolucao.AvancarItem();
        }
    } catch (...) {
        mapaAtual_ = 0;
        evolucao.Terminar(false);
        throw;
    }
    mapaAtual_ = 0;
    evolucao.Terminar(false);
    Q_UNUSED(cancelado);
}

void TCotacaoPlanilha::VisualizarMapas()
{
    try {
        // The previews are built first and shown after the progress window has ended. Events are
        // processed between maps, so a preview may be destroyed meanwhile; QPointer then becomes
        // null and it is skipped.
        std::vector<QPointer<TVisualizacaoDeRelatorio>> telas;
        PercorrerMapas(QString::fromUtf8("visualização"), [&](int) { telas.emplace_back(Visualizar()); });
        if (telas.empty()) {
            MensagemInformacao(QStringLiteral("Nenhum registro foi selecionado"));
            return;
        }
        for (const auto &t : telas)
            if (t)
                MostrarForm(t);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

// Prints or exports each map, working from the file name the user typed.
void TCotacaoPlanilha::ImprimirMapas()
{
    const QString original = edtExportacao->text();
    try {
        PercorrerMapas(QString::fromUtf8("emissão"), [&](int mapa) {
            if (cbxExportar->isChecked()) {
                // Built from the original text each time, not from the field, which already holds
                // the previous map's name: otherwise the second file would be
                // "planilha(1)(2).pdf".
                edtExportacao->setText(cm::ArquivoDoMapa(original, mapa));
                ArquivoConfirmado = CaminhoDeExportacao(edtExportacao->text());
            }
            btnImprimirClick(false);
        });
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    // Reached after an error as well, since both handlers fall through, so the user's own file
    // name returns to the field.
    edtExportacao->setText(original);
    close();
}

TVisualizacaoDeRelatorio *TCotacaoPlanilha::CriarTelaDeVisualizacao()
{
    // Created under the main window and not under this dialog, so the preview is not tied to the
    // dialog's life.
    return new TCotacaoPlanilhaVisualizacao(ui::mainWindow());
}

// Loads the current map into the preview. The variable is set before Montar because the heading of
// the last column depends on it. Outside a run, or with a preview of another class, it does
// nothing.
void TCotacaoPlanilha::PassarParametros()
{
    auto *tela = qobject_cast<TCotacaoPlanilhaVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || mapaAtual_ <= 0)
        return;
    tela->Relatorio.variables().setValue(QStringLiteral("UsarVencedor"), cbxUsarVencedor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                         QStringLiteral("Controle"));
    // The conditions are worked out again from the filter text, so the rows and columns obey the
    // same filter that selected the map.
    tela->Montar(cm::MontarPlanilhaDoMapa(ModuloDados->Empresa, mapaAtual_, cbxUsarVencedor->isChecked(), Ordem(),
                                          Condicao(QStringLiteral("Produto"), QStringLiteral("MAPCOTIT.NUMREF")),
                                          Condicao(QStringLiteral("Fornecedor"), QStringLiteral("MAPCOTSI.FORNECEDOR"))));
}

void AbrirCotacaoPlanilha(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TCotacaoPlanilha(ui::mainWindow(), std::move(solicitante)));
}

void AbrirCotacaoPlanilhaDoMapa(int mapa)
{
    auto *janela = new TCotacaoPlanilha(ui::mainWindow());
    // Written in the filter's own syntax, with the label equal to the name given to the field in
    // the constructor. Set after construction so that it replaces a filter restored from the
    // user's last session.
    janela->memFiltro->setPlainText(QString::fromUtf8("Número do mapa: ") + QString::number(mapa));
    MostrarForm(janela);
}
