// The loading-order prints on a real company, both kinds as a table: numbering from 101 over
// three unbilled, unnumbered orders stores 101-103 in the database before the job and leaves
// 104 as the next, in the database and on the screen; a numbered, a billed order and one whose
// recipient is no client are not printed; a job that failed keeps its numbers, named; an order
// another workstation numbered meanwhile refuses the whole run, writing nothing. Numbering
// disables the preview and the export. The PDF text of a print is stored.
#include "CTE/frete/impressao/ImpressaoOrdemCarregamento.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Fixture shared by both tests: SetUp stores the registrations and clients, Ordens fills the
// tables of one kind of order, Numeros reads the stored numbers back, and Imprimir drives the
// window through a job without rendering anything.
class ImpressaoOrdemCarregamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip, a fatal failure or a
        // null ModuloDados has to be checked before the first insert. The tests repeat the null
        // check because a plain return here does not keep their bodies from running.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QString::fromUtf8(
            "insert into CADASTRO (NUMCAD, NOMECAD, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, CGCCPF, INSCEST) values "
            "(100, 'Remetente Um', 'Rua A', '10', 'Sala 2', 'Centro', 'Contagem', 'MG', '32000000', '11222333000181', '001'), "
            "(101, 'Destino Dois', 'Av. B', '20', '', 'Industrial', 'Betim', 'MG', '32600000', '44555666000199', '002'), "
            "(102, 'Sem Cliente', '', '', '', '', '', 'MG', '', '', '')"));
        // Registration 102 gets no CLIENTE row on purpose: order 6 is addressed to it and must
        // stay out of the print.
        ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (100, 'REM'), (101, 'DES')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (50, 'S50', 'Frete de carga', 'S')"));
    }
    // Table names cannot be bound as SQL parameters, so they come from the kind and are put into
    // the text with arg. The same order numbers are inserted for either kind, so call it once per
    // kind in a test.
    static void Ordens(const frete::TipoDaImpressaoDeOrdem &t)
    {
        const QString o = QString::fromLatin1(t.Tabela), i = QString::fromLatin1(t.Itens);
        // Orders 1 to 3 are the printable ones, and order 2 has Numdoc 0 instead of null to show
        // that both mean unnumbered. Each of the others fails one condition: 4 already has number
        // 7, 5 has Numint 70, and 6 goes to the recipient without a client row.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into %1 (Numord, Remetente, [Destinatário], [Emissão], Valor, Numint, Numdoc, "
                                                       "[Observações]) values "
                                                       "(1, 100, 101, '2026-03-02 00:00:00', 150, null, null, 'Frágil'), "
                                                       "(2, 100, 101, '2026-03-02 00:00:00', 40, null, 0, ''), "
                                                       "(3, 100, 101, '2026-03-03 00:00:00', 10, null, null, ''), "
                                                       "(4, 100, 101, '2026-03-03 00:00:00', 10, null, 7, ''), "
                                                       "(5, 100, 101, '2026-03-03 00:00:00', 10, 70, null, ''), "
                                                       "(6, 100, 102, '2026-03-03 00:00:00', 10, null, null, '')")
                                         .arg(o));
        // The items add up to the order values: 100 + 50 = 150 for order 1 and 40 for order 2.
        // Order 3 has no items and is still expected in the print.
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1 (Numord, Numref, Data, Valor) values (1, 50, '2026-03-02 00:00:00', 100), "
                                                    "(1, 50, '2026-03-02 00:00:00', 50), (2, 50, '2026-03-02 00:00:00', 40)")
                                         .arg(i));
    }
    // Gives one field per order from 1 to 9, so field n - 1 belongs to order n. A missing row
    // reads "-", and null and 0 both read "0"; right after Ordens the result is
    // "0,0,0,7,0,0,-,-,-".
    static QString Numeros(const frete::TipoDaImpressaoDeOrdem &t)
    {
        QStringList s;
        for (int i = 1; i <= 9; ++i) {
            const QVariantList l =
                db::firstRow(ModuloDados->Empresa, QStringLiteral("select Numdoc from %1 where Numord = %2").arg(QLatin1String(t.Tabela)).arg(i), {});
            s << (l.isEmpty() ? QStringLiteral("-") : QString::number(l.value(0).toInt()));
        }
        return s.join(u',');
    }
    // Calls the window's steps in job order, with ok standing for the outcome of the printing. The
    // numbers are already reserved when AposImprimir receives it, which is why a failed job can
    // still leave numbers behind.
    static QList<int> Imprimir(TImpressaoOrdemCarregamento &janela, bool ok)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AplicarFiltroNaQueryPrincipal();
        janela.AplicarOrdem();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        // Copied before the closing steps, so the result does not depend on what they do to
        // Reservada.
        const QList<int> ordens = janela.Reservada.Ordens;
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return ordens;
    }
};

TEST_F(ImpressaoOrdemCarregamento, NumeracaoReservadaNoBanco)
{
    if (!ModuloDados)
        return;
    // The second pass expects 101 to 103 again, so the numbering of one kind must not advance the
    // other's.
    for (const frete::TipoDaImpressaoDeOrdem *t : {&frete::ImpressaoDeOrdemIntermunicipal(), &frete::ImpressaoDeOrdemMunicipal()}) {
        SCOPED_TRACE(t->Titulo);
        Ordens(*t);
        TImpressaoOrdemCarregamento janela(*t);
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8(t->Titulo));
        // Export is ticked first so that ticking the registration has something to clear.
        janela.cbxExportar->setChecked(true);
        janela.cbxRegistro->setChecked(true);
        EXPECT_FALSE(janela.btnVisualizar->isEnabled());
        EXPECT_FALSE(janela.cbxExportar->isChecked());
        janela.edtPrimeiraOrdem->setValue(101);
        QStringList avisos;
        presenter.responder = [&](const ui::Message &m) {
            avisos << m.text;
            return std::optional<ui::ModalResult>(ui::ModalResult::Ok);
        };
        QList<int> impressas = Imprimir(janela, true);
        // Sorted because only the set matters here: which of the three orders gets which number is
        // left open. The numbers below all have three digits, so sorting them as text is also
        // numeric.
        std::sort(impressas.begin(), impressas.end());
        EXPECT_EQ(impressas, (QList<int>{1, 2, 3}));
        QStringList numeros = Numeros(*t).split(u',').mid(0, 3);
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, (QStringList{"101", "102", "103"}));
        // From the fourth field on: order 4 keeps its 7, orders 5 and 6 remain unnumbered, and 7
        // to 9 do not exist yet.
        EXPECT_EQ(Numeros(*t).section(u',', 3), QStringLiteral("7,0,0,-,-,-"));
        EXPECT_EQ(janela.edtPrimeiraOrdem->value(), 104);
        EXPECT_EQ(frete::ProximoNumeroDasOrdens(ModuloDados->Empresa, *t), 104);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();

        // a lower first number typed does not reuse what the database gave
        janela.edtPrimeiraOrdem->setValue(1);
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1 (Numord, Remetente, [Destinatário], Valor) values (7, 100, 101, 5)")
                                         .arg(QLatin1String(t->Tabela)));
        // Orders 1 to 3 now have numbers, so only the new order 7 is listed, even though the job
        // is reported as failed.
        EXPECT_EQ(Imprimir(janela, false), (QList<int>{7}));
        EXPECT_EQ(Numeros(*t).section(u',', 6, 6), QStringLiteral("104"));
        ASSERT_EQ(avisos.size(), 1);
        // The warning pairs the order with the number it kept, here order 7 with 104.
        EXPECT_TRUE(avisos[0].contains(QStringLiteral("7: 104"))) << avisos[0].toStdString();
        EXPECT_EQ(frete::ProximoNumeroDasOrdens(ModuloDados->Empresa, *t), 105);

        // another workstation numbered order 1 after this one listed it: nothing is taken
        ModuloDados->Empresa.execute(QStringLiteral("insert into %1 (Numord, Remetente, [Destinatário], Valor) values (8, 100, 101, 5)")
                                         .arg(QLatin1String(t->Tabela)));
        try {
            // Called directly, since the window would no longer list order 1. The free order 8
            // comes first, so the refusal caused by order 1 must also leave 8 untouched.
            frete::ReservarNumeracaoDasOrdens(ModuloDados->Empresa, *t, {8, 1}, 1);
            ADD_FAILURE() << "reserved over a numbered order";
        } catch (const EErro &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("A ordem de carregamento 1 foi numerada"))) << e.what();
        }
        EXPECT_EQ(Numeros(*t).section(u',', 7, 7), QStringLiteral("0"));
        // Still 105, so the refused run used up no number.
        EXPECT_EQ(frete::ProximoNumeroDasOrdens(ModuloDados->Empresa, *t), 105);

        // a new window starts from the database's next
        TImpressaoOrdemCarregamento outra(*t);
        EXPECT_EQ(outra.edtPrimeiraOrdem->value(), 105);
        outra.cbxRegistro->setChecked(false);
        EXPECT_TRUE(outra.btnVisualizar->isEnabled());
    }
}

TEST_F(ImpressaoOrdemCarregamento, TextoDoPdf)
{
    if (!ModuloDados)
        return;
    const struct {
        const frete::TipoDaImpressaoDeOrdem &tipo;
        const char *esperado;
    } casos[] = {{frete::ImpressaoDeOrdemIntermunicipal(), "CTE/frete/esperados/impressao-ordem-intermunicipal.txt"},
                 {frete::ImpressaoDeOrdemMunicipal(), "CTE/frete/esperados/impressao-ordem-municipal.txt"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        Ordens(c.tipo);
        // Keeps order 1 with its two items and order 2 with one, a small fixed set for the stored
        // text.
        ModuloDados->Empresa.execute(QStringLiteral("delete from %1 where Numord > 2").arg(QLatin1String(c.tipo.Tabela)));
        ModuloDados->Empresa.execute(QStringLiteral("update %1 set Numdoc = 101 where Numord = 1").arg(QLatin1String(c.tipo.Tabela)));
        TImpressaoOrdemCarregamento janela(c.tipo);
        // The directory and its PDF are removed at the end of each pass; the text has been
        // extracted by then.
        QTemporaryDir saida;
        const QString texto = testsupport::TextoDoPdfExportado(janela, saida.filePath(QStringLiteral("ordens.pdf")));
        testsupport::CompararComOEsperado(texto.toUtf8(), QString::fromLatin1(c.esperado));
    }
}

}
