// The XML file an NF-e's key was imported from, kept with the document.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "Sf/impostos/XMLDaNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include "Repositorio/core/Personalizacao.h"
#include "support/ModuloConectado.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

namespace pedechavenfeentrada_teste {

// Exactly 44 digits, the full length of a key; the tests below cut, alter or lengthen it to get
// the refused forms.
const QString Chave = QStringLiteral("35260511222333000181550010000123451234567890");

class XMLGuardado : public ModuloConectado {
protected:
    // Takes the statement without its "select" and gives the first column of the first row. With
    // no row it gives an invalid QVariant, which toInt() turns into 0, so a missing record fails
    // the id > 0 check.
    static QVariant Valor(const QString &select)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ") + select);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
};

// The editor's save without the document's own checks, which have tests of their own.
class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    // Naming TEdicaoBase skips the step of TEdicaoDocFinanceiro but still runs the one below it.
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// Accepted with the file's key, the file is held for the document and goes to the company's
// database with the document's save, which links it; a key typed over the file's keeps nothing.
TEST_F(XMLGuardado, OXMLImportadoFicaComODocumento)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // One arg() call fills both places marked %1, so the Id attribute and chNFe carry the same
    // key. The bytes are kept in xml to be compared with the stored file.
    const QByteArray xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                          "versao=\"4.00\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
                                          "versao=\"4.00\"><ide><nNF>12345</nNF></ide></infNFe></NFe><protNFe><infProt><chNFe>%1"
                                          "</chNFe></infProt></protNFe></nfeProc>")
                               .arg(Chave)
                               .toUtf8();
    QFile f(pasta.filePath(QStringLiteral("nota.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closing flushes the content to disk before the dialog reads the file by name.
    f.close();

    auto e = std::make_unique<Editor>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Field *link = e->TabelaEdicao.findField(QStringLiteral("ID_DocXML"));
    ASSERT_TRUE(link);
    {
        TPedeChaveNFeEntrada dialogo(e.get());
        dialogo.DefinirDados(link, QStringLiteral("NFE1"), QString(), e->TabelaEdicao.findField(QStringLiteral("ChaveNFe")));
        ASSERT_TRUE(dialogo.ImportarXML(f.fileName()));
        // Changes the first digit from 3 to 1: the length is still right, so it is the difference
        // from the file's key that makes GuardarXML refuse.
        dialogo.edtChaveNFe->setText(QStringLiteral("1") + Chave.mid(1));
        EXPECT_FALSE(dialogo.GuardarXML());
        // A null pointer here means nothing is waiting for the document's save after the refusal.
        EXPECT_EQ(sf::XMLGuardadoParaAGravacao(e->TabelaEdicao), nullptr);
    }
    // A second dialog on the same editor starts afresh, and this time the key stays as the import
    // left it.
    TPedeChaveNFeEntrada dialogo(e.get());
    dialogo.DefinirDados(link, QStringLiteral("NFE1"), QString(), e->TabelaEdicao.findField(QStringLiteral("ChaveNFe")));
    ASSERT_TRUE(dialogo.ImportarXML(f.fileName()));
    EXPECT_TRUE(dialogo.GuardarXML());
    EXPECT_FALSE(dialogo.GuardarXML()) << "held once";
    // Accepting the dialog only holds the file with the dataset; the link stays null because the
    // DocXML row, and so its id, comes with the save.
    EXPECT_TRUE(link->isNull());
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DocXML")).toInt(), 0) << "nothing before the save";
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
    QString mensagem;
    int numint = 0;
    // An empty mensagem means the save went through, and numint then gives the number by which the
    // document is read back.
    e->GravarRegistro(false, mensagem, &numint, true);
    ASSERT_EQ(mensagem, QString());
    // Read from the database and not from the field in memory, to show that the link itself was
    // stored.
    const int id = Valor(QStringLiteral("ID_DocXML from DOCPAG where NUMINT=%1").arg(numint)).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Valor(QStringLiteral("ChaveNFe from DocXML where ID_DocXML=%1").arg(id)).toString(), Chave);
    // Only the file's name is kept, without the temporary folder it was read from.
    EXPECT_EQ(Valor(QStringLiteral("Arquivo from DocXML where ID_DocXML=%1").arg(id)).toString(), QStringLiteral("nota.xml"));
    // Compared byte for byte, so the file must be stored as it was read, with no change of
    // encoding or layout.
    EXPECT_EQ(Valor(QStringLiteral("Imagem from DocXML where ID_DocXML=%1").arg(id)).toByteArray(), xml);
    EXPECT_TRUE(Valor(QStringLiteral("Data from DocXML where ID_DocXML=%1").arg(id)).toDateTime().isValid());
    // One row in all: neither the refused first dialog nor the repeated GuardarXML added another.
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DocXML")).toInt(), 1);
    EXPECT_EQ(sf::XMLGuardadoParaAGravacao(e->TabelaEdicao), nullptr) << "dropped once saved";
}

// "OK" closes the prompt with no key or a whole one; a part of a key is refused and stays.
TEST_F(XMLGuardado, OKComChaveVaziaOuInteira)
{
    // Lengths 0 and 44 close the prompt; 43, one digit short, and 1 do not.
    for (const auto &[chave, fecha] : {std::pair{QString(), true}, {Chave, true}, {Chave.left(43), false}, {Chave.left(1), false}}) {
        TPedeChaveNFeEntrada dialogo(nullptr);
        dialogo.edtChaveNFe->setText(chave);
        // Drops earlier messages, so the list compared below holds only what this click showed.
        presenter.shown.clear();
        dialogo.btnOK->click();
        EXPECT_EQ(dialogo.result() == QDialog::Accepted, fecha) << chave.size();
        EXPECT_EQ(presenter.texts(), fecha ? QStringList() : QStringList{QStringLiteral("A chave da NFe deve ter 44 caracteres")}) << chave.size();
    }
}

// Only digits reach the key, typed or pasted: a key goes into statements and file names.
TEST_F(XMLGuardado, AChaveSoAceitaDigitos)
{
    // Typing drops what is not a digit and keeps the rest: "35A'2 6;-" leaves 3526. A 45th digit
    // after a whole key is dropped too.
    for (const auto &[digitado, fica] : {std::pair{QStringLiteral("35A'2 6;-"), QStringLiteral("3526")},
                                         {QStringLiteral("x' or '1'='1"), QStringLiteral("11")},
                                         {Chave + QStringLiteral("9"), Chave}}) {
        TPedeChaveNFeEntrada dialogo(nullptr);
        // keyClicks sends one character at a time, so each is accepted or dropped by itself.
        QTest::keyClicks(dialogo.edtChaveNFe, digitado);
        EXPECT_EQ(dialogo.edtChaveNFe->text(), fica) << digitado.toStdString();
    }
    TPedeChaveNFeEntrada dialogo(nullptr);
    // insert() offers the text in one piece, as a paste does, so the 20 good digits are lost along
    // with the three characters after them.
    dialogo.edtChaveNFe->insert(Chave.left(20) + QStringLiteral("'--"));
    EXPECT_EQ(dialogo.Chave(), QString()) << "a paste with a non-digit is refused whole";
}

} // namespace pedechavenfeentrada_teste
