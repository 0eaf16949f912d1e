// The stock movements by their documents' kinds: an entry, a sale, two adjustments (one of them
// adding), a return, a devolution and transfers from a place of branch 01 to one of branch 02,
// one arrived and one in transit. The view's rows per kind, the general summary and the entry
// and exit summaries per kind box, the entry summary by the transfer's origin branch, and the
// stock the procedures give equal to the view's quantities summed per place.
#include "PD/resumo/RelResumoMov.h"
#include "PD/resumo/RelResumoMovGeral.h"
#include "PD/resumo/ResumoGeral.h"
#include "PD/resumo/ResumoMov.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>

#include <map>

namespace {

using pd::TSentidoDoResumo;
using pd::TVarianteDoResumo;

// Turns a database value into text that reads the same whichever numeric type the driver hands
// back: 10 and 10.0 both give "10", and twelve significant digits hide binary noise in sums. A
// null becomes the word NULL, so it cannot be mistaken for an empty text.
QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    bool numero = false;
    const double d = v.toDouble(&numero);
    // A QVariant holding the text '01' converts to a number too, so the type is checked as well.
    // Without that, branch "01" would print as "1" and no longer match the expected rows.
    if (numero && v.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 12);
    return v.toString().trimmed(); // CHAR pads on PostgreSQL
}

// One product moves between place 1 of branch 01 and place 3 of branch 02. The tests only read
// what SetUp inserts, so the quantities below can be added up by hand from the item rows.
class MovimentosPorTipo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only. Without this
        // check the inserts would run on a connection that may not have been opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Headers go in before their items, and an item belongs to its document by NUMINT. The
        // cancelled transfer 208 carries 50 units, far more than the rest, so counting it by
        // mistake would upset the totals of both places.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef, VALTABEXT) values (1, 'A1', 'Parafuso', 'UN', 'G', '01', 5)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-05', '2026-01-05 08:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 1, 10, 5, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DESTINO, DATAEMI, DATSAI, DATENTTRF, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', NULL, '2026-01-06', '2026-01-06 10:00:00.000', NULL, 'P'), "
                 "(202, 'Ajuste', 'A', '1', NULL, '2026-01-07', '2026-01-07 08:00:00.000', NULL, 'I'), "
                 "(203, 'Ajuste', 'A', '1', NULL, '2026-01-07', '2026-01-07 09:00:00.000', NULL, 'I'), "
                 "(204, 'Retorno', 'R', '1', NULL, '2026-01-08', '2026-01-08 08:00:00.000', NULL, 'I'), "
                 "(205, 'Devolução', 'D', '1', NULL, '2026-01-08', '2026-01-08 09:00:00.000', NULL, 'I'), "
                 "(206, 'Transferência', 'T', '1', '3', '2026-01-09', '2026-01-09 10:00:00.000', '2026-01-10 09:00:00.000', 'I'), "
                 "(207, 'Transferência', 'T', '1', '3', '2026-01-09', '2026-01-09 11:00:00.000', NULL, 'I'), "
                 "(208, 'Transferência', 'T', '1', '3', '2026-01-09', '2026-01-09 12:00:00.000', '2026-01-09 12:00:00.000', 'C')",
                 // the second adjustment found three more than the place held
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 2, 20), (202, 1, 1, 5), (203, 1, -3, 5), "
                 "(204, 1, 1, 20), (205, 1, 2, 5), (206, 1, 4, 5), (207, 1, 1, 5), (208, 1, 50, 5)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Preview windows still open are deleted while the base fixture is up, since its own TearDown
    // comes after the loop. The loop walks a copy of the widget list, so deleting a window does
    // not disturb the iteration.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Runs a query and gives one text per row, its fields joined by "|". A database error becomes
    // a row starting with "(erro)", so the comparison in the test fails and shows the message
    // instead of aborting on an exception.
    QStringList linhas(const QString &sql, const QDateTime &d = {})
    {
        db::Connection &c = ModuloDados->Empresa;
        // Only the parameter D has a value, matched without regard to case; another name would get
        // a null.
        const db::ParamLookup p = [&](const QString &nome) { return nome.compare(u"D", Qt::CaseInsensitive) == 0 ? QVariant(d) : QVariant(); };
        QStringList out;
        try {
            for (const QVariantList &l : c.session().execute(c, sql, p, 30).rows) {
                QStringList v;
                for (const QVariant &x : l)
                    v << texto(x);
                out << v.join(u'|');
            }
        } catch (const db::Error &e) {
            out << QStringLiteral("(erro) ") + e.message();
        }
        return out;
    }
    // Asks the stored procedure for the stock of product 1 in a branch at a given moment. The
    // result comes back through the output map; if ESTOQUE were absent from it, the text would be
    // "NULL" and differ from any expected number.
    QString estoqueNaFilial(const char *filial, const QDateTime &d)
    {
        db::Connection &c = ModuloDados->Empresa;
        QVariantMap in{{QStringLiteral("NUMREF"), 1}, {QStringLiteral("DATA"), d}, {QStringLiteral("FILIAL"), QString::fromLatin1(filial)}}, out;
        std::vector<db::Rowset> r;
        try {
            c.session().call(c, QStringLiteral("BuscarEstoqueNaFilial"), in, out, r);
        } catch (const db::Error &e) {
            return QStringLiteral("(erro) ") + e.message();
        }
        return texto(out.value(QStringLiteral("ESTOQUE")));
    }
};

// Eight documents move stock and give nine rows, because 206 appears twice: -4 at place 1 and +4
// at place 3. An adjustment takes its direction from its sign, so item 203 with quantity -3 comes
// out as an "Entrada" of 3.
TEST_F(MovimentosPorTipo, UmaLinhaPorMovimentoComOTipoDoDocumento)
{
    // a transfer leaves its place at the exit and reaches its destination's on its entry date there;
    // the one in transit has left and not arrived; the cancelled one moves nothing
    const QStringList esperadas = {
        "101|P|1|01|Entrada|E|10", "201|R|1|01|Saída|S|-2", "202|R|1|01|Saída|A|-1", "203|R|1|01|Entrada|A|3",
        "204|R|1|01|Entrada|R|1",  "205|R|1|01|Saída|D|-2", "206|R|1|01|Saída|T|-4", "207|R|1|01|Saída|T|-1",
        "206|R|3|02|Entrada|T|4",
    };
    // The rows are compared as one text, so their order must be fixed. By date, the arrival of 206
    // on the 10th comes after the exit of 207 on the 9th, although its document number is lower.
    EXPECT_EQ(linhas(QStringLiteral("select IdDoc, TabItem, Local, Filial, Movimento, tipmov, Qtde from MovEstoque order by Data, IdDoc, Qtde"))
                  .join(u'\n')
                  .toStdString(),
              esperadas.join(u'\n').toStdString());
}

// Three calculations must agree: the sum made here from the view's rows, the function that answers
// per place and the procedure that answers per branch. Place and branch can be compared directly
// because each branch has a single place in this data.
TEST_F(MovimentosPorTipo, OEstoqueDosProcedimentosEOQueAVisaoSoma)
{
    // the view's quantities summed here, per place, at the end of each day of the period
    const QStringList rows = linhas(QStringLiteral("select Local, Data, Qtde from MovEstoque order by Data"));
    // Must stop the test on a mismatch: a query error gives one row without the "|" separators,
    // and taking its second field below would read past the end of the list.
    ASSERT_EQ(rows.size(), 9) << rows.join(u'\n').toStdString();
    // The days run from the first entry to two days after the last arrival. On the 9th place 1 has
    // 10 - 2 - 1 + 3 + 1 - 2 - 4 - 1 = 4 and place 3 still has 0; on the 10th place 3 goes to 4.
    for (int dia = 5; dia <= 12; ++dia) {
        const QDateTime antes(QDate(2026, 1, dia + 1), QTime(0, 0));
        std::map<QString, double> porLocal{{QStringLiteral("1"), 0}, {QStringLiteral("3"), 0}};
        for (const QString &l : rows) {
            const QStringList c = l.split(u'|');
            // The first 19 characters keep date and time down to the second and drop any fraction.
            // A blank between the two is turned into the "T" that the ISO format expects. The
            // limit is exclusive, so a movement at midnight would belong to the next day.
            if (QDateTime::fromString(c.at(1).left(19).replace(u' ', u'T'), Qt::ISODate) < antes)
                porLocal[c.at(0)] += c.at(2).toDouble();
        }
        for (const auto &[local, filial] : {std::pair{"1", "01"}, std::pair{"3", "02"}}) {
            const QString soma = QString::number(porLocal[QString::fromLatin1(local)], 'g', 12);
            EXPECT_EQ(linhas(QStringLiteral("select dbo.FBuscarEstoqueInicialNoLocal('%1', 1, :D)").arg(QString::fromLatin1(local)), antes)
                          .join(u';')
                          .toStdString(),
                      soma.toStdString())
                << local << " before " << antes.toString(Qt::ISODate).toStdString();
            // The procedure gets 23:59 of the day, while the function above gets the following
            // midnight. Both cut the rows at the same point because no movement in this data falls
            // within the last minute of a day.
            EXPECT_EQ(estoqueNaFilial(filial, antes.addSecs(-60)).toStdString(), soma.toStdString())
                << filial << " on " << dia;
        }
    }
    // at the end: 10 in, 2 sold, 1 lost and 3 found, 1 back, 2 returned to the supplier, 5 sent
    // and 4 of them arrived
    EXPECT_EQ(estoqueNaFilial("01", QDateTime(QDate(2026, 1, 31), QTime(0, 0))).toStdString(), "4");
    // The two branches hold 8 units together, although 9 remain after the movements with the
    // outside. The difference is the single unit of transfer 207, which has left place 1 and is
    // counted nowhere until it arrives.
    EXPECT_EQ(estoqueNaFilial("02", QDateTime(QDate(2026, 1, 31), QTime(0, 0))).toStdString(), "4");
}

// The first part goes through the window, its tick boxes and the prepared report; the second calls
// the reading function directly with a branch as the place to summarise.
TEST_F(MovimentosPorTipo, OResumoGeralPorTipoMarcado)
{
    RegistrarRelatorios();
    // each kind box ticked alone: that kind's entries and exits
    const std::map<std::string, std::string> esperado = {
        {"chbEntradas", "1 | A1 | Parafuso |  | 01 | UN | 0 | 10 | 0 | 10"},
        {"chbSaidas", "1 | A1 | Parafuso |  | 01 | UN | 0 | 0 | 2 | -2"},
        {"chbAjustes", "1 | A1 | Parafuso |  | 01 | UN | 0 | 3 | 1 | 2"},
        {"chbTransferencias", "1 | A1 | Parafuso |  | 01 | UN | 0 | 4 | 5 | -1"},
        {"chbDevolucoes", "1 | A1 | Parafuso |  | 01 | UN | 0 | 0 | 2 | -2"},
        {"chbRetornos", "1 | A1 | Parafuso |  | 01 | UN | 0 | 1 | 0 | 1"},
    };
    // Checked before the loop, which looks up the expected line by the kind's name: with a
    // different number of kinds the lookup could throw instead of giving a readable failure.
    ASSERT_EQ(pd::TiposDeMovimento().size(), esperado.size());
    pd::TResumoMovGeral janela(nullptr, TVarianteDoResumo::Geral);
    janela.edtDataini->setDate(QDate(2026, 1, 1));
    janela.edtDatafin->setDate(QDate(2026, 1, 31));
    for (const pd::TTipoDeMovimento &t : pd::TiposDeMovimento()) {
        // Ticks the box of the current kind and clears the others. The comparison is by address,
        // so it relies on TiposDeMovimento() handing out the same container on each call.
        for (const pd::TTipoDeMovimento &u : pd::TiposDeMovimento())
            janela.Marcas.at(QString::fromLatin1(u.Nome))->setChecked(&u == &t);
        // Owned by the loop body, so the preview of one kind is gone before the next is opened.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        ASSERT_TRUE(tela->Preparar());
        const QStringList l = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
        // Heading, product line and totals, in that order, which is why the product is read at
        // index 1.
        ASSERT_EQ(l.size(), 3) << t.Nome << ": " << l.join(u'\n').toStdString();
        // The last four numbers are opening stock, entries, exits and closing stock. For transfers
        // that is 0 + 4 - 5 = -1: both places count here, so 206 shows as an entry and an exit,
        // and 207 as an exit alone.
        EXPECT_EQ(l.at(1).toStdString(), esperado.at(t.Nome)) << t.Nome;
    }
    // by branch the arrival counts at branch 02 only
    pd::TOpcoesDoResumo o;
    o.Inicio = QDate(2026, 1, 1);
    o.Fim = QDate(2026, 1, 31);
    // The kinds are given by their tipmov letters. With transfers alone, branch 01 shows the exits
    // 4 + 1 = 5 and branch 02 the arrival of 4.
    o.Tipos = QStringLiteral("T");
    for (const auto &[filial, linha] : {std::pair{"01", "1 | A1 | Parafuso |  | 01 | UN | 0 | 0 | 5 | -5"},
                                        std::pair{"02", "1 | A1 | Parafuso |  | 01 | UN | 0 | 4 | 0 | 4"}}) {
        o.Lugar = QString::fromLatin1(filial);
        const QStringList l = pd::TextoDoResumo(pd::LerResumo(ModuloDados->Empresa, TVarianteDoResumo::PorFilial, o, {}, 0));
        ASSERT_EQ(l.size(), 3) << filial;
        EXPECT_EQ(l.at(1).toStdString(), linha) << filial;
    }
}

// Reads the entry and exit summaries for one kind at a time, without the window. Exits come out as
// positive quantities here, although the view holds them as negative.
TEST_F(MovimentosPorTipo, OsResumosDeEntradasESaidasPorTipo)
{
    struct Caso {
        TSentidoDoResumo sentido;
        const char *tipo;
        const char *quantidade; // the line's quantity, empty for no line
    };
    // Adjustments appear on both sides because their sign splits them, 3 in and 1 out. A sale has
    // no entry and a return no exit, so those two cases expect no line at all.
    const Caso casos[] = {
        {TSentidoDoResumo::Entradas, "E", "10"}, {TSentidoDoResumo::Entradas, "A", "3"}, {TSentidoDoResumo::Entradas, "T", "4"},
        {TSentidoDoResumo::Entradas, "R", "1"},  {TSentidoDoResumo::Entradas, "S", ""},  {TSentidoDoResumo::Saidas, "S", "2"},
        {TSentidoDoResumo::Saidas, "A", "1"},    {TSentidoDoResumo::Saidas, "T", "5"},   {TSentidoDoResumo::Saidas, "D", "2"},
        {TSentidoDoResumo::Saidas, "R", ""},
    };
    for (const Caso &c : casos) {
        pd::TOpcoesDoResumoMov o;
        o.Inicio = QDate(2026, 1, 1);
        o.Fim = QDate(2026, 1, 31);
        o.Tipos = QString::fromLatin1(c.tipo);
        const pd::TResumoMovCalculado r = pd::LerResumoMov(ModuloDados->Empresa, c.sentido, o);
        const bool entradas = c.sentido == TSentidoDoResumo::Entradas;
        if (!*c.quantidade) {
            EXPECT_TRUE(r.Linhas.empty()) << (entradas ? "entradas " : "saídas ") << c.tipo;
            continue;
        }
        // Has to stop the test when it fails, because front() on an empty list is undefined.
        ASSERT_EQ(r.Linhas.size(), 1u) << (entradas ? "entradas " : "saídas ") << c.tipo;
        EXPECT_EQ(QString::number(r.Linhas.front().Qtde, 'g', 12).toStdString(), c.quantidade) << (entradas ? "entradas " : "saídas ") << c.tipo;
    }
}

// Origin filters apply to the arrival of a transfer, whose origin is the place it left and not the
// place where the row is counted.
TEST_F(MovimentosPorTipo, OResumoDeEntradasPelaFilialDeOrigem)
{
    RegistrarRelatorios();
    pd::TResumoMov janela(nullptr, TSentidoDoResumo::Entradas);
    janela.edtDataIni->setDate(QDate(2026, 1, 1));
    janela.edtDataFim->setDate(QDate(2026, 1, 31));
    // Added to the boxes the window opens with. The unfiltered run at the end shows 14, the entry
    // of 10 plus the arrival of 4, so adjustments and returns are not ticked from the start.
    janela.Marcas.value(QStringLiteral("chbTransferencias"))->setChecked(true);
    // Runs the window with the given filter text and returns the printed lines without the
    // heading. Failures come back as text too, with the messages shown to the user, so a
    // comparison that fails also says why.
    const auto linhasDoFiltro = [&](const char *filtro) {
        janela.memFiltro->setPlainText(QString::fromUtf8(filtro));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            tela.reset(janela.Visualizar());
        } catch (const std::exception &e) {
            return QStringLiteral("(erro) ") + QString::fromUtf8(e.what()) + u' ' + presenter.texts().join(u' ');
        }
        // The catch above and this return both append the presented messages, so the check for
        // "Nenhum registro foi selecionado" does not depend on which way an empty run ends.
        if (!tela || !tela->Preparar())
            return QStringLiteral("(nada) ") + presenter.texts().join(u' ');
        QStringList l = testsupport::textos(tela->Preparado(), QStringLiteral("detLinha"));
        l.removeFirst();
        return l.join(u'\n');
    };
    // the arrival from branch 01 is the one entry that names an origin; nothing came from 02
    const char *chegada = "1 | A1 | Parafuso | 01 | UN | 4 | 5,00 | 20,00\nTotal Geral: 20,00";
    // Each filter must leave out the entry of 10 units, which went into branch 01 and names no
    // origin. What remains is 4 units at 5,00, or 20,00.
    for (const char *filtro : {"Filial Origem: 01", "Local Origem: 1", "Filial: 02"})
        EXPECT_EQ(linhasDoFiltro(filtro).toStdString(), chegada) << filtro;
    EXPECT_TRUE(linhasDoFiltro("Filial Origem: 02").contains(QStringLiteral("Nenhum registro foi selecionado")));
    // without a filter the arrival counts beside the entry
    EXPECT_EQ(linhasDoFiltro("").toStdString(), "1 | A1 | Parafuso | 01 | UN | 14 | 5,00 | 70,00\nTotal Geral: 70,00");
}

}
