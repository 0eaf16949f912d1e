// The DES 3.0 file of a branch and period from a real database, byte for byte: a rendered
// service of three items with its deduction, a cancelled one, a name with "|", an electronic
// invoice's number, the rates written only from 2 % to 5 %; and its tables and refusals.
#include "fiscal/des/DeclaracaoDES.h"
#include "fiscal/des/ExportacaoDESPBH.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The rows make two services rendered, 10 and 11, and one taken, 21. Entry 20 and the ISS payment
// 22 exist to be linked to them, through EntradaMaterialAplicado and DespesaPag, and get no record
// of their own.
class DeclaracaoDES : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Accented and mixed-case names are quoted inside the SQL so that the database takes them
        // exactly as written.
        for (const char *sql : {
                 "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF, \"País\") values (3106200, 'Belo Horizonte', 'MG', 'Brasil'), "
                 "(3118601, 'Contagem', 'MG', 'Brasil')",
                 "insert into \"País\" (\"Código\", Nome) values ('1058', 'Brasil')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, PAIS, CEP, \"InscriçãoMunicipal\", "
                 "TipoSimplesNacional) values "
                 "(7, 'Fornecedora Sete', '11222333000181', 'Rua A', '10', 'Centro', 'Belo Horizonte', 'MG', 'Brasil', '30190050', '445566', '2'), "
                 "(8, 'Maria | Serviços', '12345678909', 'Rua B | fundos', '20', 'Savassi', 'Belo Horizonte', 'MG', 'Brasil', '30140000', '778899', null), "
                 "(9, 'Terceira', '99888777000166', 'Rua C', '30', 'Eldorado', 'Contagem', 'MG', 'Brasil', '32310000', '1', '3')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // Rates come from ISS over value: 3.98 on 200 and 9.95 on 500 are both 1.99 %, just under
        // the lower limit, while 2 on 100 sits exactly on it. The cancellation date of 11 is
        // stored in LoteEnvioNFE and reached through ID_DADOSNFE.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, \"InscriçãoMunicipal\", RaizCNPJ, ESTAB, CIDADE, ESTADO, \"País\") values "
                 "('01', 'Matriz', '0123456001', '12345678', '000191', 'Belo Horizonte', 'MG', 'Brasil')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into REF (Numref, Ident, Tipo, CTISS) values (20, 'Manutenção', 'S', '070101'), (21, 'Peça', 'G', null)",
                 // 10: three items, the first service at 2 %; 11: cancelled, at 1.99 %
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, NUMDOC, SERDOC, SITPGTO, TOTITENS, ModeloDES30, \"TipoNegócioDES30\", "
                 "ExigibilidadeISSQNDES30, \"RegimeEspecialTributaçãoDES30\", RetemISS, \"CidadeIncidênciaISSQN\", \"EstadoIncidênciaISSQN\", CLIENTE, "
                 "Preposto, ID_DADOSNFE) values "
                 "(10, 'Nota de serviço', '001', '2014-03-10 00:00:00', 123, '1', 'P', 300, '05', '1', '1', '0', 'N', 'Belo Horizonte', 'MG', 8, 9, null), "
                 "(11, 'Nota de serviço', '001', '2014-03-20 00:00:00', 124, '1', 'C', 200, '05', '1', '1', '0', 'S', 'Belo Horizonte', 'MG', 8, null, 1)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS, \"ItemListaServiço\") values "
                 "(10, 20, 1, 100, 2, '1401'), (10, 20, 1, 100, 2, '1401'), (10, 21, 1, 100, 0, null), (11, 20, 1, 200, 3.98, '1401')",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, DataCancelamento) values (1, '6', '2014-03-21 10:00:00')",
                 // 20: the deducted entry; 21: a service taken at 1.99 %, with its ISS withheld by 22
                 "insert into DOCPAG (NUMINT, Tipo, LOCAL, FORNECEDOR, DATAEMI, DATENT, NUMDOC, SERDOC, SITPGTO, TOTITENS, ModeloDES30, DespesaPag) values "
                 "(20, 'Entrada', '001', 7, '2014-03-05 00:00:00', '2014-03-05 00:00:00', 555, '1', 'P', 80, null, null), "
                 "(21, 'Nota de serviço', '001', 7, '2014-03-14 00:00:00', '2014-03-15 00:00:00', 900, 'X', 'P', 500, '01', null), "
                 "(22, 'ISS', '001', 7, '2014-03-15 00:00:00', '2014-03-15 00:00:00', 900, '', 'P', 9.95, null, 21)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (20, 21, 1, 80, 0), (21, 20, 1, 500, 9.95)",
                 "insert into EntradaMaterialAplicado (NumintDocrec, NumintDocpag, Valor, \"TipoDedução\") values (10, 20, 50, '1')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(DeclaracaoDES, ArquivoDeUmMes)
{
    const QStringList linhas = fiscal::LinhasDoDES(ModuloDados->Empresa, QStringLiteral("01"), QDate(2014, 3, 1), QDate(2014, 3, 31));
    QString tipos;
    for (const QString &l : linhas) {
        // The first character of a line is its record type; collecting them gives the sequence of
        // records checked after the loop.
        tipos += l.left(1);
        const auto campos = std::find_if(fiscal::CamposDosRegistrosDES().begin(), fiscal::CamposDosRegistrosDES().end(),
                                         [&](const fiscal::TCamposDoRegistroDES &c) { return QChar::fromLatin1(c.Tipo) == l[0]; });
        // The type must be in the table before its field count is read through the iterator.
        ASSERT_NE(campos, fiscal::CamposDosRegistrosDES().end());
        // A separator left inside a name or an address would raise this count and shift the fields
        // after it. Customer 8 has one in both, so the check fails if either is written unchanged.
        EXPECT_EQ(l.count(u'|'), campos->Campos) << l.toStdString();
    }
    // The order also fixes the positions used below: 1 is document 10, 2 its deduction, 3 the
    // cancelled 11 and 4 the service taken. Three items in document 10 still make one E.
    EXPECT_EQ(tipos, QStringLiteral("HEDER")) << "one E per document, its D once";
    const QStringList e = linhas[1].split(u'|');
    // For model 05 the number is the year followed by the document number padded to 11 digits:
    // 2014 and 00000000123.
    EXPECT_EQ(e[12], QStringLiteral("201400000000123"));
    EXPECT_EQ(e[16], QStringLiteral("2")) << "2.00 % kept";
    EXPECT_EQ(e[22], QString::fromUtf8("Maria / Serviços"));
    const QStringList cancelada = linhas[3].split(u'|');
    // The two fields are joined so that one expectation covers both.
    EXPECT_EQ(cancelada[17] + cancelada[51], QStringLiteral("22"));
    EXPECT_EQ(cancelada[16], QStringLiteral("0"));
    // This is the date from LoteEnvioNFE, the 21st, and not the issue date, the 20th.
    EXPECT_EQ(cancelada[50], QStringLiteral("21/03/2014"));
    const QStringList r = linhas[4].split(u'|');
    EXPECT_EQ(r[13], QStringLiteral("0")) << "1.99 % is written 0";
    // Series 'X' has no code, so the field is left empty instead of carrying the letter.
    EXPECT_EQ(r[4], QString()) << "a series the declaration does not know";

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("DES.TXT"));
    // The lines are written and read back because the comparison covers the encoding and line ends
    // too; neither file is opened in text mode, so no line end is translated.
    fiscal::GravarDES(linhas, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/DES30.txt");
    // Setting this variable, even to an empty value, rewrites the expected file with the current
    // output. The comparison below then passes by construction, so the new file has to be read
    // through before it is kept.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        // The inner block matters: the file is closed and flushed when g goes out of scope, before
        // it is opened again for reading.
        QFile g(esperado);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(esperado);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << esperado.toStdString();
    EXPECT_EQ(bytes, g.readAll());
}

TEST_F(DeclaracaoDES, RecusasETabelas)
{
    EXPECT_EQ(fiscal::SeriesDoDES().size(), 23u);
    // An empty series and an unknown one differ: the first has code 0, the second gives an empty
    // text.
    const std::vector<std::pair<const char *, const char *>> series{{"", "0"}, {"1", "29"}, {"AA", "3"}, {"BOL", "1038"}, {"X", ""}};
    for (const auto &[serie, codigo] : series)
        EXPECT_EQ(fiscal::CodigoDaSerieDES(QString::fromUtf8(serie)), QString::fromUtf8(codigo)) << serie;
    // Twelve digits do not fit in the 11 that follow the year, so the result is empty and not a
    // truncated number. Model 01 takes no year and no padding, just the number without its leading
    // spaces.
    EXPECT_EQ(fiscal::NumeroDoDocumentoDES(QStringLiteral("05"), QStringLiteral("123456789012"), QDate(2014, 1, 1)), QString());
    EXPECT_EQ(fiscal::NumeroDoDocumentoDES(QStringLiteral("01"), QStringLiteral("  77"), QDate(2014, 1, 1)), QStringLiteral("77"));
    // Both limits are inclusive: 2.0 and 5.0 are kept, 1.99 and 5.01 become 0. The text uses a
    // decimal comma and drops trailing zeros.
    const std::vector<std::pair<double, const char *>> valores{{1.99, "0"}, {2.0, "2"}, {5.0, "5"}, {5.01, "0"}, {3.5, "3,5"}};
    for (const auto &[aliquota, texto] : valores)
        EXPECT_EQ(fiscal::NumeroDES(fiscal::AliquotaDoDES(aliquota)), QString::fromUtf8(texto)) << aliquota;
    // Branch 02 is not in the fixture, so it stands for a branch without documents; an empty
    // result is refused and not returned as a bare header.
    const std::vector<std::pair<const char *, const char *>> recusas{{"", "Filial deve ser informada"}, {"02", "Não há nota a ser exportada"}};
    for (const auto &[filial, mensagem] : recusas) {
        // A try block is used instead of EXPECT_THROW because the message itself is compared. The
        // failure line is reached when nothing was thrown.
        try {
            fiscal::LinhasDoDES(ModuloDados->Empresa, QString::fromUtf8(filial), QDate(2014, 3, 1), QDate(2014, 3, 31));
            ADD_FAILURE() << mensagem;
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(mensagem));
        }
    }
}

}

namespace {

// The dialog exports on OK and says so; a missing branch is refused and nothing is written.
TEST_F(DeclaracaoDES, DialogoExporta)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("DES.TXT"));
    QString filial;
    // The callback plays the operator each time the dialog is run. It captures by reference, so
    // the branch it types is whatever filial holds at that moment: empty on the first run, 01 on
    // the second.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *j = qobject_cast<fiscal::TExportacaoDESPBH *>(w);
        EXPECT_TRUE(j);
        // ASSERT macros need a function returning void, and this one returns the dialog's result,
        // so a wrong dialog is reported and then rejected by hand. The cast keeps both returns of
        // the same type, as the lambda's deduced type requires.
        if (!j)
            return int(QDialog::Rejected);
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Exportação para a DES - Versão 3.0"));
        j->edtDataInicial->setDate(QDate(2014, 3, 1));
        j->edtDataFinal->setDate(QDate(2014, 3, 31));
        j->edtFilial->setText(filial);
        j->edtNomedoArquivo->setText(arquivo);
        j->btnExportar->click();
        return ui::modalResult(j);
    });
    // The refusal must reach the caller as an exception. The folder is new, so an existing file
    // could come from nowhere but this run.
    EXPECT_THROW(fiscal::AbrirExportacaoDESPBH(), std::exception);
    EXPECT_FALSE(QFile::exists(arquivo));
    filial = QStringLiteral("01");
    fiscal::AbrirExportacaoDESPBH();
    EXPECT_TRUE(QFile::exists(arquivo));
    // The messages are joined because others may have been shown besides this one, which must name
    // the full path.
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Arquivo %1 gerado com sucesso!").arg(arquivo)));
}

}

namespace {

// The dialog's last values come back from the options table.
TEST_F(DeclaracaoDES, DialogoGuardaSeusValores)
{
    {
        // The first dialog lives in a block of its own and is destroyed before the second is
        // built, so the values read below can come from storage alone.
        fiscal::TExportacaoDESPBH j;
        j.edtDataInicial->setDate(QDate(2014, 3, 1));
        j.edtDataFinal->setDate(QDate(2014, 3, 31));
        j.edtFilial->setText(QStringLiteral("01"));
        // This path is just text to be remembered: the export button is not clicked in this test.
        j.edtNomedoArquivo->setText(QStringLiteral("/tmp/DES.TXT"));
        j.GravarMemorias();
    }
    fiscal::TExportacaoDESPBH j;
    // The values are restored by an explicit call, the counterpart of GravarMemorias above; the
    // dates must come back as dates and the branch with its leading zero.
    j.RestaurarMemorias();
    EXPECT_EQ(j.edtDataInicial->date(), QDate(2014, 3, 1));
    EXPECT_EQ(j.edtDataFinal->date(), QDate(2014, 3, 31));
    EXPECT_EQ(j.edtFilial->text(), QStringLiteral("01"));
    EXPECT_EQ(j.edtNomedoArquivo->text(), QStringLiteral("/tmp/DES.TXT"));
}

}
