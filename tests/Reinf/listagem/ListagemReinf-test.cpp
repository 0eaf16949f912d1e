// The listing of a month over the company's fixture: one line per document and service type,
// the origins in their order, and its totals equal to those the R-2010 and R-2020 events send.
#include "Reinf/BancoReinf.h"

#include "Reinf/eventos/Servicos.h"
#include "database/schema/ServicosDoReinf.h"
#include "Reinf/listagem/ListagemReinf.h"
#include "Reinf/listagem/ReinfListagem.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/report/TextExporter.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "support/ExportacaoDeTexto.h"

#include <QLocale>

using namespace reinf;

namespace {
// The empty subclass gives these tests a suite name of their own while they take setup, data and
// members such as ModuloDados from BancoReinf.
class ListagemReinfBanco : public BancoReinf {};
}

// Compares two separate computations over the same data: the lines of ListagemReinf, summed by
// TotaisDaOrigem, and the participants' totals that TotaisDosServicos gives for the events. A
// change to the rules of one side alone shows up here as a difference.
TEST_F(ListagemReinfBanco, OsTotaisSaoOsDosEventos)
{
    // Has to run before the listing is computed, as the 501 line is expected to carry this code in
    // Documento.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set CODDOC = 'NFS' where NUMINT = 10"));
    // The date stands for its whole month: the last day is given here, while the report test below
    // uses the 15th and the 1st and expects the same seven lines.
    const auto linhas = ListagemReinf(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 3, 31));
    ASSERT_EQ(linhas.size(), 7u);
    const QString prestados = QString::fromUtf8("Serviços Prestados - Evento R2020"), tomados = QString::fromUtf8("Serviços Tomados - Evento R2010");
    EXPECT_EQ(linhas.front().Origem, prestados);
    EXPECT_EQ(linhas.back().Origem, tomados);
    // Takes the first of the two lines numbered 501, so the description expected below also fixes
    // which service type of the document comes first.
    const auto &primeira = *std::find_if(linhas.begin(), linhas.end(), [](const LinhaDaListagem &l) { return l.Numero == u"501"; });
    EXPECT_EQ(primeira.Documento, QStringLiteral("NFS"));
    EXPECT_EQ(primeira.Descricao, QString::fromUtf8("Limpeza, conservação ou zeladoria")) << "the official list of a new company";
    EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const LinhaDaListagem &l) { return l.Numero == u"501"; }), 2)
        << "two service types, two lines";

    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(dados);
    for (const auto &[lado, origem] : {std::pair{LadoDosServicos::Tomados, tomados}, std::pair{LadoDosServicos::Prestados, prestados}}) {
        TotaisDoParticipante eventos;
        for (const auto &p : ParticipantesDosServicos(ModuloDados->Empresa, lado, 1)) {
            const TotaisDoParticipante t = TotaisDosServicos(lado, p);
            // With an Inscricao the totals cover that participant alone; without it, as after this
            // loop, they cover the whole origin.
            const TotaisDaListagem doParticipante = TotaisDaOrigem(linhas, origem, p.Inscricao);
            EXPECT_DOUBLE_EQ(doParticipante.ValorBruto, t.Bruto) << p.Inscricao.toStdString();
            // The listing has a single withholding figure where the event keeps two, so Retencao
            // must equal Principal plus Adicional.
            EXPECT_DOUBLE_EQ(doParticipante.Retencao, t.Principal + t.Adicional) << p.Inscricao.toStdString();
            eventos.Bruto += t.Bruto;
            eventos.Base += t.Base;
        }
        // Summing the lines blindly would be wrong for a document with several service types: 501
        // shows its 1.500,00 on two lines, and counting it twice would turn the 3.800,00 of the
        // services taken into at least 5.300,00.
        const TotaisDaListagem listagem = TotaisDaOrigem(linhas, origem);
        EXPECT_DOUBLE_EQ(listagem.ValorBruto, eventos.Bruto) << origem.toStdString() << ": each document once";
        EXPECT_DOUBLE_EQ(listagem.Base, eventos.Base) << origem.toStdString();
    }
    EXPECT_TRUE(ListagemReinf(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 2, 1)).empty()) << "a month without withholding";
}

// Follows the path from the options form to the preview screen, the prepared report and its text
// export, then checks the printed bands against totals computed directly from ListagemReinf.
TEST_F(ListagemReinfBanco, ORelatorioAgrupaPorOrigemEParticipanteComSeusTotais)
{
    TReinfListagem opcoes(nullptr);
    // findData looks up the code stored with the item, not the text displayed; a code not found
    // would give -1 and leave nothing selected.
    opcoes.cbxMatriz->setCurrentIndex(opcoes.cbxMatriz->findData(QStringLiteral("01")));
    // A day of 15 makes the check below meaningful: neither the month nor 2026 contains those
    // digits, so only a printed day could bring them in.
    opcoes.DefinirMes(QDate(2026, 3, 15));
    EXPECT_EQ(opcoes.DescricaoDasOpcoes(), QString::fromUtf8("Período de apuração: ") + opcoes.edtData->text())
        << "the title's period as the box shows it";
    EXPECT_FALSE(opcoes.edtData->text().contains(QStringLiteral("15"))) << "month name and year, no day";
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(opcoes.CriarTelaDeVisualizacao());
    auto *v = qobject_cast<TReinfListagemVisualizacao *>(tela.get());
    ASSERT_TRUE(v);
    // Preparar has to succeed before Preparado is read, since it produces the report that the
    // checks below examine.
    ASSERT_TRUE(v->Preparar());
    const report::PreparedReport &r = v->Preparado();
    const QString prestados = QString::fromUtf8("Serviços Prestados - Evento R2020"), tomados = QString::fromUtf8("Serviços Tomados - Evento R2010");
    // textos returns the printed texts of one named report object in print order, so this fixes
    // both the number of origin groups and that services rendered come before services taken.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("grpOrigem")), (QStringList{prestados, tomados}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("grpParticipante")).size(), 4);
    // Seven lines come from five documents: 901, 900 and 502 have one line each, 501 and 77 have
    // two.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("detDocumento")).size(), 7);
    EXPECT_TRUE(testsupport::textos(r, QStringLiteral("detDocumento")).contains(QStringLiteral(" 502 - 0"))) << "a document without series";
    // a stored model finds the twelve columns by their names
    for (const char *c : {"Origem", "CNPJ", "Nome", "Documento", "Número", "Série", "Emissão", "Valor Bruto", "Serviço", "Descrição",
                          "Base retenção", "Valor Retenção"})
        EXPECT_NE(v->Linhas.findField(QString::fromUtf8(c)), nullptr) << c;
    // each participant's and each origin's totals, under its own name
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("totParticipanteTitulo")).size(), 4);
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("totOrigemTitulo")),
              (QStringList{QStringLiteral("Totais de ") + prestados + u':', QStringLiteral("Totais de ") + tomados + u':'}));
    const auto linhas = ListagemReinf(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 3, 1));
    QStringList brutos, retencoes;
    // Same order as the printed groups, so the lists can be compared whole and brutos.last() is
    // the services taken.
    for (const QString &origem : {prestados, tomados}) {
        const TotaisDaListagem t = TotaisDaOrigem(linhas, origem);
        // The locale is named explicitly so that 3800 becomes "3.800,00" whatever the default
        // locale of the machine.
        brutos << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.ValorBruto, 'f', 2);
        retencoes << QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.Retencao, 'f', 2);
    }
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("totOrigemBruto")), brutos) << "the bands' sums are the events' totals";
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("totOrigemRetencao")), retencoes);
    EXPECT_EQ(brutos.last(), QStringLiteral("3.800,00")) << "each document's total once";
    // the document of two service types shows its whole total on both of its lines
    const QStringList documentos = testsupport::textos(r, QStringLiteral("detDocumento"));
    const QStringList valores = testsupport::textos(r, QStringLiteral("detBruto"));
    // Both objects print once per detail line, so index i pairs a document with its value; equal
    // sizes keep at(i) within range.
    ASSERT_EQ(documentos.size(), valores.size());
    for (int i = 0; i < documentos.size(); ++i)
        if (documentos.at(i).endsWith(QStringLiteral("501 - 1")))
            EXPECT_EQ(valores.at(i), QStringLiteral("1.500,00"));

    // Encoding, line ends and page breaks are set here because the comparison with the stored text
    // depends on each of them.
    report::TextExportOptions texto;
    texto.encoding = report::TextExportOptions::Encoding::Utf8;
    texto.lineEnd = "\n";
    texto.pageBreaks = false;
    testsupport::CompararComOEsperado(report::TextExporter(texto).toBytes(r), QStringLiteral("Reinf/listagem/golden/Listagem.txt"));

    // a service type the table does not hold still lists its document, with no description
    ModuloDados->Empresa.execute(QString::fromUtf8("delete from cod_ser_reinf where [Descrição] like 'Vigil%'"));
    // A second screen is needed because the first one was prepared before the type was deleted.
    std::unique_ptr<TVisualizacaoDeRelatorio> semTipo(opcoes.CriarTelaDeVisualizacao());
    auto *w = qobject_cast<TReinfListagemVisualizacao *>(semTipo.get());
    ASSERT_TRUE(w && w->Preparar());
    const QStringList servicos = testsupport::textos(w->Preparado(), QStringLiteral("detServico"));
    EXPECT_EQ(servicos.size(), 7);
    // An empty text compares equal to QString(), so this counts the lines printed without a
    // description: one each of 901, 501 and 77, the same three that the "Vigil%" filter finds in
    // the next test.
    EXPECT_EQ(servicos.count(QString()), 3) << "the three lines of the type taken away";
}

// The filter under the period applies to the lines computed, by the listing's columns: as a
// table of filters typed, the lines kept and the services taken's "Valor Bruto", each document's
// total once on the first of its lines kept. "Ignorar filtro" keeps them all; a value typed is a
// value, never statement text.
TEST_F(ListagemReinfBanco, OFiltroSobOPeriodoNasLinhasCalculadas)
{
    TReinfListagem opcoes(nullptr);
    // isVisible is true only once the window itself is shown, so this must come before the checks
    // below.
    opcoes.show();
    EXPECT_TRUE(opcoes.memFiltro->isVisible());
    EXPECT_TRUE(opcoes.cbxIgnorarFiltro->isVisible());
    EXPECT_EQ(opcoes.cbxIgnorarFiltro->text(), QStringLiteral("&Ignorar filtro"));
    // Both positions are mapped to the form because each control's own y is relative to its
    // parent; a larger y is lower down.
    EXPECT_GT(opcoes.memFiltro->mapTo(&opcoes, QPoint()).y(), opcoes.edtData->mapTo(&opcoes, QPoint()).y()) << "under the period";
    EXPECT_EQ(opcoes.CamposDoFiltro.size(), 12u);
    EXPECT_TRUE(opcoes.Campos.isEmpty());
    opcoes.cbxMatriz->setCurrentIndex(opcoes.cbxMatriz->findData(QStringLiteral("01")));
    opcoes.DefinirMes(QDate(2026, 3, 1));
    // A filter is a column name, a colon and a value; % is a wildcard, and a second colon
    // separates the ends of a range, the upper one being optional. The "Vigil%" case keeps only
    // one line each of 501 and 77, yet gives 1.500,00 + 1.300,00 = 2.800,00: a document's total is
    // not split among its service types and moves to whichever line remains. For 501 that is the
    // second line, since the cleaning service comes first. The date case keeps both lines of each
    // and still gives 2.800,00.
    const struct {
        const char *Filtro;
        bool Ignorar;
        QStringList Documentos;
        const char *BrutoTomados;  // empty: no services taken kept
    } casos[] = {
        {"Descrição: Vigil%", false, {" 901 - 0", " 501 - 1", " 77 - A"}, "2.800,00"},
        {"Valor Retenção: 100:", false, {" 900 - 1", " 501 - 1", " 77 - A"}, "2.800,00"},
        {"Emissão: 01/03/2026:10/03/2026", false, {" 501 - 1", " 501 - 1", " 77 - A", " 77 - A"}, "2.800,00"},
        {"CNPJ: 11111111000191", false, {" 501 - 1", " 501 - 1", " 502 - 0"}, "2.500,00"},
        {"Origem: Serviços Prestados%", false, {" 901 - 0", " 900 - 1"}, ""},
        {"CNPJ: 11111111000191", true, {" 901 - 0", " 900 - 1", " 501 - 1", " 501 - 1", " 502 - 0", " 77 - A", " 77 - A"}, "3.800,00"},
        {"Nome: x' or '1'='1", false, {}, ""},
    };
    // One form serves all the cases, so both the filter text and the check box are set on every
    // turn; otherwise the previous case's choice would carry over.
    for (const auto &c : casos) {
        opcoes.memFiltro->setPlainText(QString::fromUtf8(c.Filtro));
        opcoes.cbxIgnorarFiltro->setChecked(c.Ignorar);
        // Refilled on every turn so that a question put through the presenter while this case runs
        // finds a Yes waiting.
        presenter.answers = {ui::ModalResult::Yes};
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(opcoes.CriarTelaDeVisualizacao());
        auto *v = qobject_cast<TReinfListagemVisualizacao *>(tela.get());
        // Preparing must succeed even when the filter keeps no line, as in the last case.
        ASSERT_TRUE(v && v->Preparar()) << c.Filtro;
        EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detDocumento")), c.Documentos) << c.Filtro;
        const QStringList origens = testsupport::textos(v->Preparado(), QStringLiteral("grpOrigem"));
        const QStringList brutos = testsupport::textos(v->Preparado(), QStringLiteral("totOrigemBruto"));
        const qsizetype tomados = origens.indexOf(QString::fromUtf8("Serviços Tomados - Evento R2010"));
        // Origin titles and origin totals are printed in the same order, so the index of one finds
        // the other. When the group is absent indexOf gives -1, and QString() then stands for no
        // total.
        EXPECT_EQ(tomados < 0 ? QString() : brutos.value(tomados), QString::fromUtf8(c.BrutoTomados)) << c.Filtro;
    }
}

// The EFD-Reinf's service types as a new company holds them: 31 codes in order, each once with
// its text; run again, the statements keep what an operator changed and put back what was taken.
TEST_F(ListagemReinfBanco, OsTiposDeServicoDoBancoNovo)
{
    QMap<QString, QString> lista;
    int n = 0;
    for (const database::esquema::TipoDeServicoDoReinf &t : database::esquema::TiposDeServicoDoReinf()) {
        const QString codigo = QString::fromUtf8(t.codigo), texto = QString::fromUtf8(t.descricao);
        // The leading 1 is literal and the counter is padded to eight digits, so n = 1 gives
        // 100000001 and n = 31 gives 100000031; a gap, a repeat or a swap in the table breaks the
        // match.
        EXPECT_EQ(codigo, QStringLiteral("1%1").arg(++n, 8, 10, QLatin1Char('0'))) << t.codigo;
        // An apostrophe inside a text would end a quoted SQL literal, hence the ban on it in the
        // descriptions.
        EXPECT_TRUE(!texto.isEmpty() && texto.size() <= 250 && !texto.contains(u'\'')) << t.codigo;
        lista.insert(codigo, texto);
    }
    // Counts the entries themselves, as the map would merge repeated codes.
    EXPECT_EQ(n, 31);
    // Queries the table anew on each call, so the same lambda serves before and after the
    // statements are run again.
    const auto lida = [] {
        QMap<QString, QString> m;
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select [CÓDIGO], [Descrição] from cod_ser_reinf order by [CÓDIGO]"));
        d.open();
        for (; !d.eof(); d.next())
            m.insert(d.field(0).asString(), d.field(1).asString());
        return m;
    };
    // No insertion has been run by this test yet: the fixture's company must already hold the full
    // list.
    EXPECT_EQ(lida(), lista);

    // The first code is edited and the last one deleted, one row for each behaviour the rerun must
    // show.
    ModuloDados->Empresa.execute(QString::fromUtf8("update cod_ser_reinf set [Descrição] = 'Limpeza' where [CÓDIGO] = '100000001'"));
    ModuloDados->Empresa.execute(QString::fromUtf8("delete from cod_ser_reinf where [CÓDIGO] = '100000031'"));
    // The statements come as one text separated by a semicolon and a line break. The "{s}." prefix
    // is removed so that the table is named without a schema, and blank pieces, such as one after
    // a final separator, are skipped.
    for (const QString &sql : QString::fromUtf8(database::esquema::InsercaoDosTiposDeServicoDoReinf()).remove(QStringLiteral("{s}.")).split(QStringLiteral(";\n")))
        if (!sql.trimmed().isEmpty())
            ModuloDados->Empresa.execute(sql);
    // Only the edited text changes in the expected map. Code 100000031 stays in it with its
    // original text, so the comparison fails if the rerun does not restore that row or if it
    // overwrites "Limpeza".
    lista[QStringLiteral("100000001")] = QStringLiteral("Limpeza");
    EXPECT_EQ(lida(), lista);
}
