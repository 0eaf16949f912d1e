// The copies of payables and receivables: the pages and lines each prints on a real database,
// "Só os não impressos", and the registration of what each confirmed print reached.
#include "Sf/impressao/EspelhosPorVencimento.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QFile>

using testsupport::textos;

namespace copiasporvencimento_teste {

// Runs the copy windows against a real database and checks both the prepared report and the SITIMP
// left in the tables. Tests insert documents, mostly through payable, open a window from the menu
// or directly, and drive one print with Imprimir, which leaves the form open so its prepared pages
// can be read. Each such print must be followed by EncerrarTelaDeVisualizacao, after which the
// form is no longer used. The presenter's answers stand for the user's reply to the registration
// question, and marcados shows which payables were marked.
class CopiasPorVencimento : public JanelaConectada {
protected:
    // Person 10 is the supplier that payable gives its documents. RegistrarSf comes before abrir,
    // so the windows are registered by the time the tests ask the menu for them.
    void SetUp() override
    {
        JanelaConectada::SetUp();
        executar(QStringLiteral("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
        RegistrarSf();
        abrir();
    }
    // A failed ASSERT leaves a test before it closes its print form, so any such form still open
    // is deleted here, ahead of the base class's own teardown. topLevelWidgets returns a list of
    // its own, which deleting a widget does not alter during the walk.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        JanelaConectada::TearDown();
    }
    // Inserts a payable and returns its NUMINT. The parameter valor goes to VALOR, the part due
    // with the document row, and total to VALORLCTO, the whole document; a null sitimp is stored
    // as NULL.
    int payable(const char *tipo, const char *sitimp, double valor, double total)
    {
        executar(QStringLiteral("insert into DOCPAG (Tipo, SITIMP, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, DATAVENC, HISTORICO)"
                                " values ('%1', %2, 10, 'DP', 7, %3, %4, '2025-01-25', 'Cimento')")
                     .arg(QString::fromUtf8(tipo), sitimp ? QStringLiteral("'%1'").arg(QLatin1String(sitimp)) : QStringLiteral("NULL"))
                     .arg(valor)
                     .arg(total));
        // The highest NUMINT is taken as the row just inserted, so nothing else may insert
        // payables in between and numbers must grow.
        return valor_(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    }
    // Inside payable the parameter valor hides the inherited valor(sql); this second name keeps
    // the query reachable there.
    QVariant valor_(const QString &sql) { return valor(sql); }
    // One print as the framework runs it: the data form, its statement, the walk of the report.
    static TVisualizacaoDeRelatorio *Imprimir(TEspelhoCopia &janela, bool ok)
    {
        // The form is created, its statement prepared and its datasets opened before the report is
        // walked. A second call overwrites this pointer, so the previous form has to be closed
        // first.
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        EXPECT_TRUE(janela.TelaDeVisualizacao->Preparar());
        // ok tells the window whether the print succeeded; the registration question, when there
        // is one, comes from this call. The form is returned still open, and the caller closes it.
        janela.AposImprimir(ok);
        return janela.TelaDeVisualizacao;
    }
    // Gives the marks in the order of the numbers asked for, with "-" for NULL, so one string
    // comparison covers all the documents of a test.
    QString marcados(const QList<int> &numeros)
    {
        QStringList s;
        for (int n : numeros)
            s << valor(QStringLiteral("select coalesce(SITIMP, '-') from DOCPAG where NUMINT = %1").arg(n)).toString();
        return s.join(u',');
    }
};

// "Só os não impressos" lists the payables still to print; each confirmed, registered print
// marks only the documents of its own run, and declining marks none.
TEST_F(CopiasPorVencimento, SoOsNaoImpressosERegistroDeCadaImpressao)
{
    // n[0] and n[2] are still to print and n[1] is already marked, which gives the starting state
    // "I,J,I".
    const QList<int> n{payable("Comum", "I", 100, 100), payable("Comum", "J", 100, 100), payable("RPA", "I", 50, 50)};
    auto *janela = peloMenu<TEspelhoComumVencimentos>("imnComumPorVencimentos");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Cópia de documento a pagar por vencimento"));
    EXPECT_EQ(janela->updDocfin, QStringLiteral("update DOCPAG set sitimp='J' where numint in"));
    // Hidden unless a screen change shows it: no print registers then.
    EXPECT_TRUE(janela->cbxRegistrarImpressao->isHidden());
    janela->cbxSoNaoImpresso->setChecked(true);
    // Checked while hidden on purpose: the print below must neither ask nor mark anything.
    janela->cbxRegistrarImpressao->setChecked(true);
    TVisualizacaoDeRelatorio *tela = Imprimir(*janela, true);
    // Two numbers, those of n[0] and n[2]; the RPA belongs to this copy too, and n[1] is left out
    // as printed.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memNumero")).size(), 2);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    janela->EncerrarTelaDeVisualizacao();

    // isHidden reflects an explicit hide, not whether the window is on screen, so show() is enough
    // to make the option count although the window itself may not be displayed.
    janela->cbxRegistrarImpressao->show();
    presenter.answers = {ui::ModalResult::No};
    Imprimir(*janela, true);
    janela->EncerrarTelaDeVisualizacao();
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a impressão dos documentos ?"))) << mostrado().toStdString();
    EXPECT_EQ(marcados(n), QStringLiteral("I,J,I"));

    // A first run of only the first document, then one of what is left: each marks its own.
    janela->cbxSoNaoImpresso->setChecked(false);
    // With the filter off, n[2] would be a candidate too. Its "N" differs from both "I" and "J",
    // so a registration reaching beyond the printed document would show up as a changed letter.
    executar(QStringLiteral("update DOCPAG set SITIMP = 'N' where NUMINT = %1").arg(n[2]));
    TEspelhoCopiaVisualizacao *primeira = nullptr;
    // The steps of Imprimir are written out here because the statement has to be changed halfway
    // through them.
    janela->TelaDeVisualizacao = janela->CriarTelaDeVisualizacao();
    primeira = qobject_cast<TEspelhoCopiaVisualizacao *>(janela->TelaDeVisualizacao);
    ASSERT_NE(primeira, nullptr);
    janela->PrepararTelaDeVisualizacao();
    // The last line of the statement is replaced after the window has prepared it and before it is
    // opened; earlier the preparation could overwrite it, later the rows would already be read.
    primeira->Documentos.setSqlLine(primeira->Documentos.sql().size() - 1, QStringLiteral("where NUMINT = %1").arg(n[0]));
    janela->AbrirDataSets();
    janela->AntesDeImprimir();
    ASSERT_TRUE(primeira->Preparar());
    presenter.answers = {ui::ModalResult::Yes};
    janela->AposImprimir(true);
    janela->EncerrarTelaDeVisualizacao();
    // Just n[0] went from "I" to "J"; n[2] keeps its "N".
    EXPECT_EQ(marcados(n), QStringLiteral("J,J,N"));
    // Back to "I", so the next filtered run lists n[2] alone, the other two being "J" by now.
    executar(QStringLiteral("update DOCPAG set SITIMP = 'I' where NUMINT = %1").arg(n[2]));
    presenter.answers = {ui::ModalResult::Yes};
    janela->cbxSoNaoImpresso->setChecked(true);
    Imprimir(*janela, true);
    janela->EncerrarTelaDeVisualizacao();
    EXPECT_EQ(marcados(n), QStringLiteral("J,J,J"));
    delete janela;
}

// The authorisation of an instalment of 250.00 of a payable of 1,000.00 carries its share of
// each category: 600.00 and 400.00 print as 150.00 and 100.00; the codes go in groups of two.
TEST_F(CopiasPorVencimento, CategoriasProporcionaisAParcela)
{
    // The instalment is 250 of 1,000, a share of 0.25, so the categories 600 and 400 below must
    // print as 150 and 100.
    const int doc = payable("Comum", "I", 250, 1000);
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('010203', 'Material'), ('010204', 'Frete')"));
    // Both %1 markers receive the same document number, as a single arg replaces every occurrence
    // of its marker.
    executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '010203', 600), (%1, '010204', 400)").arg(doc));
    EXPECT_EQ(sf::EventoEmGrupos(QStringLiteral("010203")), QStringLiteral("01.02.03"));
    // The pairs of 99 at the end are left out: "01029999" gives 01.02, not 01.02.99.99.
    EXPECT_EQ(sf::DestinoEmGrupos(QStringLiteral("01029999")), QStringLiteral("01.02"));
    EXPECT_EQ(sf::FormaDePagamento(QStringLiteral("8")), QStringLiteral("TED"));
    EXPECT_EQ(sf::TipoDeConta(QStringLiteral("9")), QStringLiteral("Indefinido"));
    TEspelhoComumVencimentos janela(nullptr);
    TVisualizacaoDeRelatorio *tela = Imprimir(janela, true);
    const QStringList valores = textos(tela->Preparado(), QStringLiteral("detCategoriaValor"));
    ASSERT_EQ(valores.size(), 2) << valores.join(u'|').toStdString();
    // Either decimal separator is accepted, so the check does not depend on the locale of the
    // machine.
    EXPECT_TRUE(valores[0].contains(QStringLiteral("150.00")) || valores[0].contains(QStringLiteral("150,00"))) << valores[0].toStdString();
    EXPECT_TRUE(valores[1].contains(QStringLiteral("100.00")) || valores[1].contains(QStringLiteral("100,00"))) << valores[1].toStdString();
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detCategoria")).size(), 2);
    janela.EncerrarTelaDeVisualizacao();
}

// The category and cost-centre codes print under the registers' masks, as their fields show
// them; a query of the printout's own over a register whose code the dictionary masks opens with
// that mask too.
TEST_F(CopiasPorVencimento, CodigosSobAMascaraDoDicionario)
{
    executar(QStringLiteral("update PEMPRESA set MascEvento = 'X.XX.XXX', MascCCusto = 'XX.XX', MascRegiao = 'XX.XX'"));
    // abrir already ran in SetUp, before the masks were written; without reopening, the parameters
    // read then would still be in use.
    ModuloDados->ReabrirParametrosEmpresa();
    const int doc = payable("Comum", "I", 100, 100);
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('102003', 'Material')"));
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('0102', 'Obra')"));
    executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '102003', 100)").arg(doc));
    executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (%1, '102003', '0102', 100)").arg(doc));
    executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO) values ('0102', 'Sul')"));
    TEspelhoComumVencimentos janela(nullptr);
    // Written out instead of calling Imprimir, because the extra query must join the form between
    // its creation and its preparation.
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    TVisualizacaoDeRelatorio *tela = janela.TelaDeVisualizacao;
    // Belongs to this test and not to the form, which receives just a pointer to it.
    db::Dataset regioes;
    regioes.setConnection(&ModuloDados->Empresa);
    regioes.setSql(QStringLiteral("select CODREGIAO from REGIAO"));
    // The test does not open this query itself; being in Consultas is what gets it opened with the
    // others, as the isActive check further down confirms.
    tela->Consultas << &regioes;
    tela->Relatorio.addDataset(QStringLiteral("frpRegioes"), regioes);
    janela.PrepararTelaDeVisualizacao();
    janela.AbrirDataSets();
    ASSERT_TRUE(tela->Preparar());
    // The mask X.XX.XXX splits 102003 into 1.02.003, and XX.XX splits 0102 into 01.02.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detCategoria")), QStringList{QStringLiteral("1.02.003")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detCentroCusto")), QStringList{QStringLiteral("01.02")});
    ASSERT_TRUE(regioes.isActive());
    // displayText carries the mask, while the stored value remains 0102.
    EXPECT_EQ(regioes.fieldByName(QStringLiteral("CODREGIAO")).displayText(), QStringLiteral("01.02"));
    // Both references are taken out before the form is closed, since regioes is a local and the
    // form must not be left pointing at it.
    tela->Consultas.removeAll(&regioes);
    tela->Relatorio.removeDataset(QStringLiteral("frpRegioes"));
    janela.EncerrarTelaDeVisualizacao();
}

// The copy with due dates prints one "Liberação de Pagamento" page per instalment: the first
// from the document row, then the further ones.
TEST_F(CopiasPorVencimento, UmaLiberacaoPorParcela)
{
    // The total of 300 is the document row's own 100 plus the 110 and 90 inserted next, hence
    // three pages.
    const int doc = payable("Comum", nullptr, 100, 300);
    executar(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, DATAVENC) values (%1, 110, '2025-02-25'), (%1, 90, '2025-03-25')").arg(doc));
    payable("RPA", nullptr, 10, 10); // not of this copy
    auto *janela = peloMenu<TEspelhoDespesaVencimento>("immMovContasAPagarVencimento");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Emissão de cópia de documento com vencimentos"));
    // This window has no such check box, so the pointer is null; code shared by the copy windows
    // has to allow for that.
    EXPECT_EQ(janela->cbxSoNaoImpresso, nullptr);
    TVisualizacaoDeRelatorio *tela = Imprimir(*janela, true);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(r.pageCount(), 3);
    QStringList valores;
    // Texts are gathered page by page, so that an instalment printed twice on one page and missing
    // from another cannot pass.
    for (const report::PreparedPage &p : r.pages) {
        EXPECT_EQ(textos(p, QStringLiteral("memLiberacao")), QStringList{QString::fromUtf8("Liberação de Pagamento")});
        valores << textos(p, QStringLiteral("memValores")).join(QString());
    }
    ASSERT_EQ(valores.size(), 3);
    EXPECT_TRUE(valores[0].startsWith(QStringLiteral("Valor 100"))) << valores[0].toStdString();
    EXPECT_TRUE(valores[1].startsWith(QStringLiteral("Valor 110"))) << valores[1].toStdString();
    EXPECT_TRUE(valores[2].startsWith(QStringLiteral("Valor 90"))) << valores[2].toStdString();
    janela->EncerrarTelaDeVisualizacao();
    delete janela;
}

// The expense copy lists only payables generated from another document, telling where each came
// from; the receivable copy by due date reads only the receivable side.
TEST_F(CopiasPorVencimento, CopiaDeDespesaEDoLadoAReceber)
{
    executar(QStringLiteral("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (11, 'Cerâmica Sul', 'N')"));
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, SITIMP) values ('Nota de serviço', 11, 'NS', 5, 800, 800, 'I')"));
    // Read before the next insert into DOCREC; afterwards max(NUMINT) would give the common
    // receivable instead of the service note.
    const int rec = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, SITIMP) values ('Comum', 11, 'DP', 6, 70, 70, 'I')"));
    // A payable without DespesaRec, which the expense copy must leave out.
    payable("Comum", "I", 100, 100);
    executar(QStringLiteral("insert into DOCPAG (Tipo, SITIMP, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, DespesaRec) values ('ISS', 'I', 10, 'GU', 1, 40, 40, %1)")
                 .arg(rec));
    auto *despesa = peloMenu<TEspelhoDespesaCopia>("immMovContasAPagarDespesa");
    ASSERT_NE(despesa, nullptr) << mostrado().toStdString();
    TVisualizacaoDeRelatorio *tela = Imprimir(*despesa, true);
    const QStringList historicos = textos(tela->Preparado(), QStringLiteral("memHistorico"));
    ASSERT_EQ(historicos.size(), 1) << historicos.join(u'|').toStdString();
    // The printed history combines the payable's type, ISS, with the type, internal number, code,
    // number and customer of the receivable it came from.
    EXPECT_EQ(historicos[0], QString::fromUtf8("Histórico ISS de Nota de serviço a receber nº Interno: %1 NS 5 de Cerâmica Sul").arg(rec));
    despesa->EncerrarTelaDeVisualizacao();
    delete despesa;

    auto *receber = peloMenu<TEspelhoReceberVencimentos>("imnEspelhoReceberPorVencimento");
    ASSERT_NE(receber, nullptr) << mostrado().toStdString();
    receber->cbxSoNaoImpresso->setChecked(true);
    receber->cbxRegistrarImpressao->show();
    receber->cbxRegistrarImpressao->setChecked(true);
    presenter.answers = {ui::ModalResult::Yes};
    tela = Imprimir(*receber, true);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memPessoa")), QStringList{QString::fromUtf8("Cliente : Cerâmica Sul")});
    receber->EncerrarTelaDeVisualizacao();
    // The common receivable, number 6, is marked; the service note, number 5, is not part of this
    // copy and stays "I".
    EXPECT_EQ(valor(QStringLiteral("select SITIMP from DOCREC where NUMDOC = 6")).toString(), QStringLiteral("J"));
    EXPECT_EQ(valor(QStringLiteral("select SITIMP from DOCREC where NUMDOC = 5")).toString(), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITIMP = 'J'")).toInt(), 0);
    delete receber;
}

// The expense copy by a text layout with items: each document's head, its items and its foot,
// the instalments, categories and ISS by rate as numbered fields (zeros past the last); a cancel
// heard after an item closes that document and prints no further one; nothing is registered.
TEST_F(CopiasPorVencimento, CopiaDeDespesaEmTextoComItens)
{
    executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values (900, 'Nota de serviço', 10, 'NS', 5, 800, 800)"));
    executar(QStringLiteral("insert into REF (Numref, Ident, Tipo, ISS) values (1, 'Servico A', 'S', 5), (2, 'Servico B', 'S', 2)"));
    // Makes payables 911 and 912, both generated from receivable 900 and each with two items: 2 x
    // 10.00 at 5 % and 1 x 5.00 at 2 %.
    for (int n : {1, 2}) {
        executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, SITIMP, FORNECEDOR, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, DespesaRec)"
                                " values (%1, 'ISS', 'I', 10, 'GU', %1, 'A', 30, 40, 900)")
                     .arg(910 + n));
        executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (%1, 1, 2, 10, 0.5), (%1, 2, 1, 5, 0.1)").arg(910 + n));
    }
    // The document's own 30 and this 10 add up to its VALORLCTO of 40.
    executar(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR) values (911, '2025-03-10', 10)"));
    executar(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (911, '3.01', 40)"));
    testsupport::PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("despesa.txt"));
    // The file dialog is replaced by a function that returns the path at once, so the print does
    // not wait for a user. The previous one is kept to be put back after the print.
    const auto anterior = TImpressora::DefinirDialogoDoArquivo([arquivo](QWidget *) { return arquivo; });
    auto *janela = peloMenu<TEspelhoDespesaCopia>("immMovContasAPagarDespesa");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(janela->PermiteFTO);
    janela->cbxRegistrarImpressao->show();
    janela->cbxRegistrarImpressao->setChecked(true);
    // the cancel comes after the first document's last item
    int itens = 0;
    // True on the second call alone; a third would return false again, so the print has to stop on
    // that one answer.
    janela->CancelarFTO = [&] { return ++itens == 2; };
    janela->DestinoFTO = 1;
    janela->IniciarFTO();
    janela->PrepararFTO();
    // The positions in the layout show in the result: CODDOC at 0 and NUMDOC at 4 give "GU  911",
    // with two spaces between them.
    janela->ImpressaoFTO->DefinirModelo({QStringLiteral("* despesa"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("80"),
                                         QStringLiteral("0;0;DOCFIN->CODDOC;;3"), QStringLiteral("0;4;STR(DOCFIN->NUMDOC,3,0);;3"),
                                         QStringLiteral("0;10;STR(DOCFINVC->VALOR1,8,2);;8"), QStringLiteral("0;20;STR(DOCFINVC->VALOR2,8,2);;8"),
                                         QStringLiteral("0;30;DOCFINEV->CONTAEV1;;6"), QStringLiteral("0;40;STR(DOCFINIS->BASEISS1,8,2);;8"),
                                         QStringLiteral("-1;0;STR(DOCFINIT->NUMREF,3);;3")});
    // The datasets are closed first, then the filter and parameters are set, and only after that
    // are they opened again, so the records printed are those of the prepared statement.
    janela->FecharDataSets();
    janela->PrepararTelaDeVisualizacao();
    janela->AplicarFiltroNaQueryPrincipal();
    janela->PassarParametros();
    janela->AbrirDataSets();
    janela->AntesDeImprimir();
    janela->ImprimirRegistrosFTO();
    // Reports success with the registration option shown and checked, yet the checks below expect
    // no question and no payable marked "J".
    janela->AposImprimir(true);
    janela->FecharDataSets();
    // Ends the text print before the file is opened for reading further down.
    janela->FinalizarImpressaoFTO();
    TImpressora::DefinirDialogoDoArquivo(anterior);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList linhas = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
    // Trimming and dropping blank lines keeps the comparison independent of margins and line
    // feeds; "|" then marks where one printed line ends.
    for (QString &l : linhas)
        l = l.trimmed();
    linhas.removeAll(QString());
    const QString texto = linhas.join(u'|');
    EXPECT_TRUE(texto.startsWith(QStringLiteral("GU  911"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("10.00"))) << "the first instalment" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3.01"))) << texto.toStdString();
    // The head ends with the first ISS base, where 5.00 agrees with the item taxed at 2 %, and
    // items 1 and 2 follow on lines of their own. Nothing may come after them.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("5.00|1|2"))) << "both items of the first document" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("912"))) << "no document after the cancel: " << texto.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITIMP = 'J'")).toInt(), 0);
    delete janela;
}

}
