// The numbering checks on a real database: the numbers missing or used twice among a branch's
// notes of one code and series, "1" matching "001", the electronic notes' box, the last note
// issued, the model choice and the messages of a search without its options; on both engines.
#include "fiscal/numeracao/ListaFalhaNumeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

using fiscal::TListaFalhaNumeracao;

// The rows below are shared by the cases, which run on the dialog's own objects without showing a
// window. Falhas reads the search result back as text and Opcoes fills in a search known to
// succeed, so a case changes just the option it is about.
class ListaFalhaNumeracao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion or a skip in the base SetUp leaves that function alone, so control
        // comes back here; without this return the inserts would run with no usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Maria Cliente')"), false,
                                             &ModuloDados->Geral));
        // REC has no fiscal model, which is why the unfiltered document list counts two entries
        // and not three.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01'), "
                                                               "('NFE', 'Nota fiscal eletrônica', '55'), ('REC', 'Recibo', null)"),
                                             false, &ModuloDados->Geral));
        // FILIAL is emptied first so that the two branches inserted next are the whole table, and
        // the branches come before the places that refer to them. The statements run in the order
        // written.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Filial Dois')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 // 1 to 7 less 3 and 5, 4 twice (series "001" and "1"), 6 never sent, 7 a disabled number; 9 of branch 02
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, ID_DadosNFE) values "
                 "(1, 'Venda', 8, '001', '2026-03-02 00:00:00', 'NFE', '001', 1, 1), (2, 'Venda', 8, '001', '2026-03-03 00:00:00', 'NFE', '1', 2, 2), "
                 "(3, 'Venda', 8, '001', '2026-03-04 00:00:00', 'NFE', '1', 4, 3), (4, 'Venda', 8, '001', '2026-03-05 00:00:00', 'NFE', '001', 4, 4), "
                 "(5, 'Venda', 8, '001', '2026-03-06 00:00:00', 'NFE', '1', 6, null), "
                 "(6, 'NFE inutilizada', 8, '001', '2026-03-07 00:00:00', 'NFE', '1', 7, null), "
                 "(7, 'Venda', 8, '002', '2026-03-31 18:00:00', 'NFE', '1', 9, null)",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (1, '5'), (2, '6'), (3, '5'), (4, '7')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Rewinds the open result and joins each row's number and message with a space, as in "3
    // Número não encontrado". An empty result gives an empty list.
    static QStringList Falhas(TListaFalhaNumeracao &j)
    {
        QStringList l;
        for (j.qryListaNumeros.first(); !j.qryListaNumeros.eof(); j.qryListaNumeros.next())
            l << j.qryListaNumeros.field(0).asString() + u' ' + j.qryListaNumeros.field(1).asString();
        return l;
    }
    // The model has to be chosen before the code is typed, because changing the model empties the
    // document's code, as ModeloEMensagens checks.
    static void Opcoes(TListaFalhaNumeracao &j, const QString &serie)
    {
        j.edtModeloFiscal->setCurrentIndex(int(fiscal::ModelosFiscais().indexOf(QString::fromUtf8("55-Nota Fiscal Eletrônica"))));
        j.edtDe->setDate(QDate(2026, 3, 1));
        j.edtAte->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(QStringLiteral("01"));
        j.edtCoddoc->setText(QStringLiteral("NFE"));
        j.edtSerie->setText(serie);
    }
};

TEST_F(ListaFalhaNumeracao, FaltasRepetidosEAUltimaNota)
{
    TListaFalhaNumeracao j;
    EXPECT_EQ(fiscal::ModelosFiscais().size(), 32);
    Opcoes(j, QStringLiteral("1"));
    EXPECT_EQ(j.cbxDoc->currentText(), QString::fromUtf8("Nota fiscal eletrônica"));
    j.btnPesquisarClick();
    // Branch 01 holds 1, 2, 4, 4, 6 and 7 in March, so the gaps are 3 and 5 and the repeat is 4.
    // Number 9 belongs to branch 02: were it counted, 8 would be reported as missing too.
    EXPECT_EQ(Falhas(j), (QStringList{QString::fromUtf8("3 Número não encontrado"), QString::fromUtf8("4 Número usado 2 vezes"),
                                      QString::fromUtf8("5 Número não encontrado")}));
    // series "1" finds the notes stored as "001" and "1"; the last is the disabled number
    EXPECT_EQ(j.edtNumero->text(), QStringLiteral("7"));
    EXPECT_EQ(j.edtTipo->text(), QStringLiteral("NFE inutilizada"));
    EXPECT_EQ(j.edtEmissao->text(), QStringLiteral("07/03/2026"));
    EXPECT_EQ(j.edtCadastro->text(), QStringLiteral("8 - Maria Cliente"));

    // only the notes the authority knows: 6 was never sent
    ASSERT_TRUE(j.cbxNFe->isEnabled());
    // Changing the box closes the earlier result, so a list made under other options can't stay on
    // view; the search has to be run again.
    j.cbxNFe->setChecked(true);
    EXPECT_FALSE(j.qryListaNumeros.isActive());
    j.btnPesquisarClick();
    // Notes 1, 2 and both 4s have a row in LoteEnvioNFE and stay. The disabled 7 has none but
    // still counts, so dropping 6 opens one more gap below it.
    EXPECT_EQ(Falhas(j), (QStringList{QString::fromUtf8("3 Número não encontrado"), QString::fromUtf8("4 Número usado 2 vezes"),
                                      QString::fromUtf8("5 Número não encontrado"), QString::fromUtf8("6 Número não encontrado")}));
    EXPECT_EQ(j.edtNumero->text(), QStringLiteral("7"));
    // With 7 gone the highest stored number is 6, but it has no sending row; the last note
    // therefore falls back to 4.
    ModuloDados->Empresa.execute(QStringLiteral("delete from DOCREC where NUMINT = 6"));
    j.btnPesquisarClick();
    EXPECT_EQ(j.edtNumero->text(), QStringLiteral("4")) << "the note never sent is not the last one";

    // a four-character series matches nothing
    j.edtSerie->setText(QStringLiteral("0001"));
    j.btnPesquisarClick();
    EXPECT_TRUE(Falhas(j).isEmpty());
    // The boxes of the last note are emptied by a search without matches, or the 4 of the search
    // before would still show.
    EXPECT_TRUE(j.edtNumero->text().isEmpty());
}

TEST_F(ListaFalhaNumeracao, ModeloEMensagens)
{
    TListaFalhaNumeracao j;
    Opcoes(j, QStringLiteral("1"));
    j.cbxNFe->setChecked(true);
    EXPECT_EQ(j.cbxDoc->count(), 1) << "the documents of model 55 only";
    j.edtModeloFiscal->setCurrentIndex(1); // 01-Nota Fiscal
    // The box belongs to the electronic model: moving to model 01 both unticks and disables it, so
    // a tick made earlier can't go on filtering out of sight.
    EXPECT_FALSE(j.cbxNFe->isChecked() || j.cbxNFe->isEnabled());
    EXPECT_TRUE(j.edtCoddoc->text().isEmpty());
    j.edtModeloFiscal->setCurrentIndex(0);
    EXPECT_EQ(j.cbxDoc->count(), 2) << "every document with a fiscal model";

    // The cases run in order on one window, each undoing the step before it and adding its own
    // omission. The document's code was already emptied by the model change, so the first case
    // also shows that the period is checked before the document.
    const std::vector<std::pair<std::function<void()>, const char *>> casos{
        {[&] { j.edtDe->setDate(j.edtDe->minimumDate()); }, "Favor informar o período!"},
        {[&] {
             j.edtDe->setDate(QDate(2026, 3, 1));
             j.edtFilial->clear();
         },
         "Favor informar a Filial!"},
        {[&] {
             j.edtFilial->setText(QStringLiteral("01"));
             j.edtCoddoc->clear();
         },
         "Favor informar o documento!"},
    };
    for (const auto &[preparar, mensagem] : casos) {
        preparar();
        try {
            // Reaching the next line means no exception came, which is recorded as a failure
            // without ending the loop, so the remaining messages are still tried.
            j.btnPesquisarClick();
            ADD_FAILURE() << mensagem;
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(mensagem));
        }
    }
    try {
        // Each search above was refused, so there is no result to print.
        j.btnImprimirClick();
        ADD_FAILURE() << "printed nothing";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não há nenhum registro para ser impresso!"));
    }
}

TEST_F(ListaFalhaNumeracao, CaracterNaoNumerico)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select dbo.CaracterNaoNumerico('001') as A, dbo.CaracterNaoNumerico('1A') as B, dbo.CaracterNaoNumerico('') as C, "
                            "dbo.CaracterNaoNumerico(' 1') as D"));
    d.open();
    // One digit per argument: 0 for '001', 1 for '1A', 0 for the empty text and 1 for ' 1', since
    // a space counts as not numeric.
    EXPECT_EQ(d.field(0).asString() + d.field(1).asString() + d.field(2).asString() + d.field(3).asString(), QStringLiteral("0101"));
    // the street type of an address, for the municipal files
    db::Dataset r;
    r.setConnection(&ModuloDados->Empresa);
    r.setSql(QStringLiteral("select dbo.TipoRua(' Rua dos Goitacazes') as A, dbo.TipoRua('Avenida') as B, dbo.TipoRua(null) as C"));
    r.open();
    // The leading space is skipped and the first word returned. A single word such as 'Avenida'
    // gives an empty text, as null does.
    EXPECT_EQ(r.field(0).asString() + u'|' + r.field(1).asString() + u'|' + r.field(2).asString(), QStringLiteral("Rua||"));
}

}
