// The key of an NF-e read from its XML file, and the key dialog's "Importar XML".
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "Sf/impostos/XMLDaNFe.h"

#include "platform/ui/RecordingPresenter.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xmldanfe_teste {

// Builds NF-e files in memory, hands their bytes to sf::LerChaveDoXMLDaNFe, then repeats the
// import through the key dialog with files on disk. Nota makes notes, BombaDeEntidades a document
// of nested entities, and EmOutraCodificacao re-encodes the bytes of either, so one content can be
// tried in several encodings. Both tests share this key of 44 digits; the check digit is at index
// 43, a position the first test relies on when it alters it.
const QString Chave = QStringLiteral("35260511222333000181550010000123451234567890");

// The id goes into the attribute as given, so callers add the "NFe" prefix themselves, and an
// empty id leaves the note without a key of its own. With autorizada false the protocolo is
// ignored and NFe becomes the root element.
QByteArray Nota(const QString &id, const QString &protocolo = {}, bool autorizada = true)
{
    // The namespace is declared on NFe itself, so the element belongs to it even when no nfeProc
    // surrounds it.
    const QString nfe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"%1\" versao=\"4.00\">"
                                       "<ide><nNF>12345</nNF></ide></infNFe></NFe>")
                            .arg(id);
    if (!autorizada)
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nfe).toUtf8();
    // The two-argument arg fills %1 and %2 in one pass, so the note's text is not searched again
    // for markers. protNFe declares no namespace and inherits that of nfeProc.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"4.00\">%1<protNFe><infProt><chNFe>%2</chNFe></infProt></protNFe></nfeProc>")
        .arg(nfe, protocolo)
        .toUtf8();
}

// Nested internal entities: ten levels of ten make 10^10 copies once the key is read.
QByteArray BombaDeEntidades()
{
    // Twenty digits at the base: e1 stands for 200 characters, e2 for 2,000 and e10 for 2 x 10^11,
    // while the file itself stays small.
    QByteArray dtd = "<!ENTITY e0 \"99999999999999999999\">";
    for (int i = 1; i <= 10; ++i) {
        dtd += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&e" + QByteArray::number(i - 1) + ';';
        dtd += "\">";
    }
    // The reference sits in the attribute that holds the key, so a parser that expands entities
    // would do so while reading that element.
    return "<?xml version=\"1.0\"?><!DOCTYPE NFe [" + dtd + "]>"
           "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe&e10;\"/></NFe>";
}

// The same file in another encoding, its declaration naming it (windows-1252 for the one-byte
// form, whose letters here are those of ISO-8859-1).
QByteArray EmOutraCodificacao(const QByteArray &utf8, QStringConverter::Encoding codificacao, bool marca)
{
    // The input must be UTF-8, as Nota and BombaDeEntidades return it.
    QString texto = QString::fromUtf8(utf8);
    const QString nome = codificacao == QStringConverter::Latin1 ? QStringLiteral("windows-1252") : QStringLiteral("UTF-16");
    // An existing declaration is replaced, since it would go on naming the old encoding; a text
    // without one gets it in front. The anchored pattern stops at the first ">", so nothing after
    // the declaration is touched.
    if (texto.startsWith(u"<?xml"))
        texto.replace(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")), QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(nome));
    else
        texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(nome));
    // Without the flag the UTF-16 bytes begin directly with "<?xml", and the reader has to
    // recognise the byte order from them.
    QStringEncoder e(codificacao, marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    // The encoder's call gives a deferred result; the QByteArray return type makes it run here,
    // while e and texto still exist.
    return e(texto);
}

// In each row lida tells whether the shared key must come back, and a null erro accepts any
// non-empty message, for refusals whose wording is left to the parser.
TEST(XMLDaNFe, AChaveDoArquivoOuARecusa)
{
    QString outra = Chave;
    outra[43] = u'1';  // fails its check digit
    const struct {
        const char *nome;
        QByteArray xml;
        bool lida;
        const char *erro;
    } casos[] = {
        {"authorised note", Nota(QStringLiteral("NFe") + Chave, Chave), true, ""},
        {"note without its protocol", Nota(QStringLiteral("NFe") + Chave, {}, false), true, ""},
        {"key only in the protocol", Nota({}, Chave), true, ""},
        {"protocol of another key", Nota(QStringLiteral("NFe") + Chave, QStringLiteral("1") + Chave.mid(1)), false,
         "A chave do protocolo de autorização não é a chave da NF-e do arquivo"},
        {"key failing its check digit", Nota(QStringLiteral("NFe") + outra, {}, false), false,
         "A chave da NF-e do arquivo não é válida: 35260511222333000181550010000123451234567891"},
        {"a CT-e", QByteArray("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe1\"/></CTe></cteProc>"),
         false, "O arquivo escolhido não é o XML de uma NF-e"},
        {"the right names outside the NF-e namespace", QByteArray("<NFe><infNFe Id=\"NFe35260511222333000181550010000123451234567890\"/></NFe>"),
         false, "O arquivo escolhido não é o XML de uma NF-e"},
        {"not XML", QByteArray("NFe 35260511222333000181550010000123451234567890"), false,
         "O arquivo escolhido não é o XML de uma NF-e: o arquivo não é um XML válido"},
        {"empty file", QByteArray(), false, "O arquivo escolhido não é o XML de uma NF-e"},
        // an external entity is never fetched nor expanded into the key
        {"external entity", QByteArray("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY k SYSTEM \"file:///etc/hostname\">]>"
                                       "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"&k;\"/></NFe>"),
         false, nullptr},
        {"internal entities", BombaDeEntidades(), false, "O arquivo escolhido não é o XML de uma NF-e: o arquivo declara um tipo de documento"},
        // a file of another encoding is read as the text it holds
        {"UTF-16LE with its mark", EmOutraCodificacao(Nota(QStringLiteral("NFe") + Chave, Chave), QStringConverter::Utf16LE, true), true, ""},
        {"UTF-16BE with its mark", EmOutraCodificacao(Nota(QStringLiteral("NFe") + Chave, Chave), QStringConverter::Utf16BE, true), true, ""},
        {"UTF-16LE without a mark", EmOutraCodificacao(Nota(QStringLiteral("NFe") + Chave, Chave), QStringConverter::Utf16LE, false), true, ""},
        {"windows-1252", EmOutraCodificacao(Nota(QStringLiteral("NFe") + Chave, Chave), QStringConverter::Latin1, false), true, ""},
        // and refused as the same text would be
        {"UTF-16 entities", EmOutraCodificacao(BombaDeEntidades(), QStringConverter::Utf16LE, true), false,
         "O arquivo escolhido não é o XML de uma NF-e: o arquivo declara um tipo de documento"},
        {"UTF-16 without its declaration", QByteArray("<\0N\0F\0e\0/\0>\0", 12), false, nullptr},
        {"a key of a megabyte", Nota(QStringLiteral("NFe") + QString(1 << 20, u'9'), {}, false), false, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const sf::ChaveDoXML r = sf::LerChaveDoXMLDaNFe(c.xml);
        // The limit matters most for the row whose key has 1,048,576 digits: a message quoting it
        // whole would fail here.
        EXPECT_LE(r.Erro.size(), 200) << "a message quotes a few characters of the file at most";
        // A refusal must leave the key empty, even where the message quotes the key that was read,
        // as with the wrong check digit.
        EXPECT_EQ(r.Chave, c.lida ? Chave : QString());
        if (c.erro)
            EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro));
        else  // refused, whatever the parser found wrong
            EXPECT_FALSE(r.Erro.isEmpty());
    }
}

// The dialog's import: the key of a note's file into the edit; another file refused with its
// reason, the edit as it was.
TEST(XMLDaNFe, ImportarXMLNoDialogoDaChave)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Returns the full path. The file is closed when f is destroyed on return, so its content is
    // on disk before the dialog opens it.
    const auto gravar = [&](const char *nome, const QByteArray &conteudo) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    const QString nota = gravar("nota.xml", Nota(QStringLiteral("NFe") + Chave, Chave));
    const QString conhecimento = gravar("cte.xml", QByteArray("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"/>"));
    // The dialog is not handed the presenter, yet its messages are read from here, so keep it
    // alive around the imports.
    ui::RecordingPresenter presenter;
    TPedeChaveNFeEntrada dialogo(nullptr);
    ASSERT_TRUE(dialogo.lblImportarXML);
    EXPECT_EQ(dialogo.lblImportarXML->text(), QStringLiteral("<a href=\"#\">Importar XML</a>"));
    EXPECT_EQ(dialogo.lblImportarXML->toolTip(), QStringLiteral("Importar XML da  NFe no caso de notas fiscais de entrada emitidas por terceiros"));
    // A text that is no key, so the checks after a refused import can tell an untouched edit from
    // a cleared one.
    dialogo.edtChaveNFe->setText(QStringLiteral("123"));
    EXPECT_FALSE(dialogo.ImportarXML(conhecimento));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("O arquivo escolhido não é o XML de uma NF-e")});
    EXPECT_EQ(dialogo.Chave(), QStringLiteral("123"));
    EXPECT_FALSE(dialogo.ImportarXML(pasta.filePath(QStringLiteral("nenhum.xml"))));
    // A path that does not exist must add a second message; its wording is not fixed here.
    EXPECT_EQ(presenter.texts().size(), 2);
    EXPECT_TRUE(dialogo.ImportarXML(nota));
    EXPECT_EQ(dialogo.Chave(), Chave);
    // Still two: a successful import shows no message.
    EXPECT_EQ(presenter.texts().size(), 2);
}

} // namespace xmldanfe_teste
