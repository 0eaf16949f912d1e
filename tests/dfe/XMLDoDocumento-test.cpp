// The stored XML of a document on a real company: the key read from a file as a table (NF-e,
// CT-e winning, none); "Imagens" listing a folder's XML files up to 50 and showing the first of
// 51, holding the chosen one for the document's save, which stores it with its title and
// description, links it and moves the file into "Importados" (a cancel stores none);
// "XMLMostra" unlinking without deleting and opening a temporary copy whose name holds no
// slash; the key prompt reaching them through the registry.
#include "dfe/xml/XMLDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "Sf/impostos/XMLDaNFe.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QTabWidget>
#include "platform/ui/Modal.h"
#include <memory>
#include "support/ModuloConectado.h"

namespace {

const QString kChaveNFe = QStringLiteral("31260311222333000181550010000043211100043214");
const QString kChaveCTe = QStringLiteral("31260311222333000181570010000000011000000019");

QByteArray NFe() { return "<nfeProc><NFe><infNFe Id=\"NFe" + kChaveNFe.toLatin1() + "\" versao=\"4.00\"/></NFe></nfeProc>"; }

TEST(ChaveDoXML, NFeCTeOuNenhuma)
{
    const std::pair<QByteArray, QString> casos[] = {
        {NFe(), kChaveNFe},
        {"<cteProc><CTe><infCTe Id=\"CTe" + kChaveCTe.toLatin1() + "\"/></CTe><infNFe Id=\"NFe" + kChaveNFe.toLatin1() + "\"/></cteProc>", kChaveCTe},
        {"<CompNfse><Nfse><InfNfse Id=\"N1\"/></Nfse></CompNfse>", QString()},
        {"<infNFe Id=\"NFe3126\"/>", QString()},
    };
    for (const auto &[xml, chave] : casos)
        EXPECT_EQ(dfe::ChaveDoXML(xml), chave) << xml.toStdString();
}

class XMLDoDocumento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        pasta = tmp.caminho(QStringLiteral("xml"));
        QDir().mkpath(pasta);
        abrirAntes = dfe::DefinirAberturaDeArquivo([this](const QString &c) { abertos << c; });
    }
    void TearDown() override
    {
        dfe::DefinirAberturaDeArquivo(abrirAntes);
        ModuloConectado::TearDown();
    }
    void Arquivo(const QString &nome, const QByteArray &conteudo) const
    {
        QFile f(QDir(pasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    QString pasta;
    QStringList abertos;
    dfe::AbrirArquivo abrirAntes;
};

// The editor's save without the document's own checks, which have tests of their own.
class Editor : public TEdicaoDocFinanceiro {
public:
    using TEdicaoDocFinanceiro::TEdicaoDocFinanceiro;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// "Imagens" holds the chosen file for the document: its key goes in at once, the row only with
// the document's save (its bytes, title, description and name, and the link); a document
// cancelled keeps no row and its file stays where it was.
TEST_F(XMLDoDocumento, ImagensGuardaOArquivoELigaAoDocumento)
{
    Arquivo(QStringLiteral("nota.xml"), NFe());
    Arquivo(QStringLiteral("servico.XML"), "<CompNfse/>");
    Arquivo(QStringLiteral("leia.txt"), "texto");
    const auto importar = [&](db::Field *link, db::Field *chave, const QString &arquivo) {
        dfe::TXMLSelecao s(nullptr);
        s.edtDir->setText(pasta);
        s.AtualizarTela();
        s.DefinirDados(link, QStringLiteral("NFE4321"), QString::fromUtf8("Compra de peças"), chave);
        EXPECT_FALSE(s.btnImportar->isEnabled());
        const auto achado = s.lstArquivos->findItems(arquivo, Qt::MatchExactly);
        EXPECT_EQ(achado.size(), 1);
        if (achado.size() == 1)
            s.lstArquivos->setCurrentItem(achado[0]);
        EXPECT_EQ(s.btnImportarClick(), 0) << "nothing stored before the document's save";
        EXPECT_EQ(s.result(), int(ui::ModalResult::Ok));
    };
    {
        auto e = std::make_unique<Editor>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Field *link = e->TabelaEdicao.findField(QStringLiteral("ID_DocXML"));
        db::Field *chave = e->TabelaEdicao.findField(QStringLiteral("ChaveNFe"));
        ASSERT_TRUE(link && chave);
        importar(link, chave, QStringLiteral("nota.xml"));
        EXPECT_EQ(chave->asString(), kChaveNFe);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 0);
        // the operator confirms losing the changes
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
        e->DataSetsCancel();
        presenter.responder = {};
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 0) << "cancelled: no row";
        EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("nota.xml"))));
    }
    auto e = std::make_unique<Editor>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Field *link = e->TabelaEdicao.findField(QStringLiteral("ID_DocXML"));
    db::Field *chave = e->TabelaEdicao.findField(QStringLiteral("ChaveNFe"));
    importar(link, chave, QStringLiteral("nota.xml"));
    // a second file chosen before the save replaces the first; without a key of its own it
    // leaves the document's key as it was
    importar(link, chave, QStringLiteral("servico.XML"));
    importar(link, chave, QStringLiteral("nota.xml"));
    EXPECT_EQ(chave->asString(), kChaveNFe);
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
    QString mensagem;
    int numint = 0;
    e->GravarRegistro(false, mensagem, &numint, true);
    ASSERT_EQ(mensagem, QString());
    ASSERT_GT(numint, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 1);
    const int id = Valor(QStringLiteral("select ID_DocXML from DOCPAG where NUMINT = %1").arg(numint)).toInt();
    ASSERT_GT(id, 0);
    // the master's fields are read afresh: the save may have reopened it
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("ID_DocXML")).asInteger(), id);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Título] + '|' + [Descrição] + '|' + ChaveNFe + '|' + Arquivo from DocXML where ID_DocXML = %1").arg(id)).toString(),
              QString::fromUtf8("NFE4321|Compra de peças|%1|nota.xml").arg(kChaveNFe));
    EXPECT_EQ(Valor(QStringLiteral("select Imagem from DocXML where ID_DocXML = %1").arg(id)).toByteArray(), NFe());
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("nota.xml"))));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("Importados/nota.xml"))));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QStringLiteral("servico.XML")))) << "the file replaced is not moved";
}

// A stored file comes back as its bytes: a UTF-8 note with or without its declaration, an
// ISO-8859-1 or ISO-8859-15 one with accented letters, and the golden UTF-16 (both orders, with
// their marks) and windows-1252 files, imported by "Imagens": the row holds the file's bytes, the
// temporary copy is written with them, and the key is read from each.
TEST_F(XMLDoDocumento, OArquivoGuardadoVoltaComOsMesmosBytes)
{
    const auto golden = [](const char *nome) {
        QFile f(QDir(qEnvironmentVariable("TESSELA_SOURCE_DIR")).filePath(QStringLiteral("tests/dfe/golden/") + QLatin1String(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray corpo = "<nfeProc><NFe><infNFe Id=\"NFe" + kChaveNFe.toLatin1() + "\" versao=\"4.00\"><xNome>";
    const struct {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo + "Peças e Serviços</xNome></infNFe></NFe></nfeProc>\r\n"},
        {"semdeclaracao.xml", corpo + "Açúcar</xNome></infNFe></NFe></nfeProc>"},
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + corpo + "Pe\xe7as e Servi\xe7os \xc1gua</xNome></infNFe></NFe></nfeProc>\n"},
        // the euro sign and the curly quotes are bytes ISO-8859-1 has no letter for
        {"cp1252.xml", "<?xml version='1.0' encoding='windows-1252'?>" + corpo + "\x93Pe\xe7" "a\x94 \x80 10</xNome></infNFe></NFe></nfeProc>"},
        // converted by libxml2's own converters: the euro sign is 0xA4 there
        {"latin9.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + corpo + "Pe\xe7" "a \xa4 10</xNome></infNFe></NFe></nfeProc>"},
        {"utf16le.xml", golden("nota-utf16le.xml")},
        {"utf16be.xml", golden("nota-utf16be.xml")},
        {"windows1252.xml", golden("nota-windows1252.xml")},
    };
    for (const auto &c : casos) {
        ASSERT_GT(c.bytes.size(), 100) << c.nome;
        EXPECT_EQ(dfe::ChaveDoXML(c.bytes), kChaveNFe) << c.nome;
        Arquivo(QString::fromLatin1(c.nome), c.bytes);
        dfe::TXMLSelecao s(nullptr);
        s.edtDir->setText(pasta);
        s.AtualizarTela();
        s.DefinirDados(nullptr, QString::fromLatin1(c.nome), QString(), nullptr);
        ASSERT_EQ(s.lstArquivos->count(), 1);
        s.lstArquivos->setCurrentRow(0);
        const int id = s.btnImportarClick();
        ASSERT_GT(id, 0) << c.nome;
        EXPECT_EQ(Valor(QStringLiteral("select Imagem from DocXML where ID_DocXML = %1").arg(id)).toByteArray().toHex().toStdString(),
                  c.bytes.toHex().toStdString())
            << c.nome;
        const QString copia = dfe::GravarXMLTemporario(ModuloDados->Empresa, id, QString());
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << copia.toStdString();
        EXPECT_EQ(f.readAll().toHex().toStdString(), c.bytes.toHex().toStdString()) << c.nome;
        f.close();
        QFile::remove(copia);
    }
}

// The folder's dialog refreshes the list only for another folder; "Buscar imagem" puts the file
// chosen into the file box; entering the folder edit refreshes the list; one page "Importação".
TEST_F(XMLDoDocumento, DialogosDaPastaEDoArquivo)
{
    dfe::TXMLSelecao s(nullptr);
    ASSERT_EQ(s.pgcPaginas->count(), 1);
    EXPECT_EQ(s.pgcPaginas->tabText(0), QString::fromUtf8("Importação"));
    EXPECT_EQ(s.btnBuscarArquivo->toolTip(), QStringLiteral("Buscar imagem"));
    EXPECT_NE(s.edtDir->completer(), nullptr);
    s.edtDir->clear();
    s.AtualizarTela();
    Arquivo(QStringLiteral("nota.xml"), NFe());
    QString escolha;
    QStringList titulos;
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *d = qobject_cast<QFileDialog *>(janela);
        if (!d)
            return int(QDialog::Rejected);
        titulos << d->windowTitle();
        if (escolha.isEmpty())
            return int(QDialog::Rejected);
        d->selectFile(escolha);
        return int(QDialog::Accepted);
    });
    s.btnDir->click(); // cancelled: nothing changes
    EXPECT_EQ(s.lstArquivos->count(), 0);
    escolha = pasta;
    s.btnDir->click();
    EXPECT_EQ(QDir::fromNativeSeparators(s.edtDir->text()), QDir::fromNativeSeparators(pasta));
    EXPECT_EQ(s.lstArquivos->count(), 1);
    // a file arriving is listed once the folder edit is entered again
    Arquivo(QStringLiteral("outra.xml"), NFe());
    QFocusEvent entrada(QEvent::FocusIn);
    QCoreApplication::sendEvent(s.edtDir, &entrada);
    EXPECT_EQ(s.lstArquivos->count(), 2);
    escolha = QDir(pasta).filePath(QStringLiteral("outra.xml"));
    s.btnBuscarArquivo->click();
    EXPECT_EQ(QDir::fromNativeSeparators(s.edtArquivoASerImportado->text()), escolha);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Pasta para pesquisa"), QStringLiteral("Pasta para pesquisa"), QStringLiteral("Buscar imagem")}));
}

TEST_F(XMLDoDocumento, CinquentaArquivosNaListaCinquentaEUmNoPainel)
{
    for (int i = 1; i <= 50; ++i)
        Arquivo(QStringLiteral("n%1.xml").arg(i, 2, 10, QChar(u'0')), NFe());
    {
        dfe::TXMLSelecao s(nullptr);
        s.edtDir->setText(pasta);
        s.AtualizarTela();
        EXPECT_EQ(s.lstArquivos->count(), 50);
        EXPECT_FALSE(s.pnlBusca->isVisibleTo(&s));
    }
    Arquivo(QStringLiteral("n51.xml"), NFe());
    dfe::TXMLSelecao s(nullptr);
    s.edtDir->setText(pasta);
    s.AtualizarTela();
    EXPECT_FALSE(s.lstArquivos->isVisibleTo(&s));
    EXPECT_TRUE(s.pnlBusca->isVisibleTo(&s));
    EXPECT_EQ(QFileInfo(s.edtArquivoASerImportado->text()).fileName(), QStringLiteral("n01.xml"));
    EXPECT_TRUE(s.btnImportar->isEnabled());
    s.btnVisualizarClick();
    EXPECT_EQ(abertos.size(), 1);
    // without a document the file is only stored, and the window stays
    s.DefinirDados(nullptr, QString(), QString(), nullptr);
    EXPECT_EQ(s.btnCancelar->text(), QStringLiteral("Fechar"));
    EXPECT_GT(s.btnImportarClick(), 0);
    EXPECT_NE(s.result(), int(ui::ModalResult::Ok));
}

TEST_F(XMLDoDocumento, MostraLimpaSemApagarEAbreACopia)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("Imagem"))).setValue(QByteArray("<NFe/>"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DocXML ([Título], [Descrição], Imagem) values ('NFE 12/3', 'Compra', :Imagem)"), p);
    const int id = Valor(QStringLiteral("select max(ID_DocXML) from DocXML")).toInt();
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Field *link = e->TabelaEdicao.findField(QStringLiteral("ID_DocXML"));
    db::Field *chave = e->TabelaEdicao.findField(QStringLiteral("ChaveNFe"));
    if (!e->TabelaEdicao.isEditing())
        e->TabelaEdicao.edit();
    link->setValue(id);

    QString titulo;
    ui::ModalResult resposta = ui::ModalResult::Yes;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (auto *m = qobject_cast<dfe::TXMLMostra *>(w)) {
            titulo = m->windowTitle() + u'|' + m->edtTitulo->text();
            return int(resposta);
        }
        return int(ui::ModalResult::Cancel);
    });
    dfe::AbrirXMLSelecao(nullptr, link, QString(), QString(), chave);
    EXPECT_EQ(titulo, QString::fromUtf8("Imagem número %1|NFE 12/3").arg(id));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("NFE 12_3 (i%1).XML").arg(id));
    QFile copia(abertos[0]);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("<NFe/>"));

    resposta = ui::ModalResult::No;
    dfe::AbrirXMLSelecao(nullptr, link, QString(), QString(), chave);
    EXPECT_TRUE(link->isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML where ID_DocXML = %1").arg(id)).toInt(), 1) << "unlinked, not deleted";
}

TEST_F(XMLDoDocumento, OPedidoDaChaveAbreAsJanelasDoXML)
{
    Arquivo(QStringLiteral("nota.xml"), NFe());
    const auto antes = DefinirAberturaDoXMLDoDocumento(&dfe::AbrirXMLSelecao);
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    ui::ScopedModalRunner operador([&](QWidget *w) {
        if (auto *s = qobject_cast<dfe::TXMLSelecao *>(w)) {
            s->edtDir->setText(pasta);
            s->AtualizarTela();
            s->lstArquivos->setCurrentRow(0);
            s->btnImportar->click();
            return s->result();
        }
        return int(ui::ModalResult::Cancel);
    });
    TPedeChaveNFeEntrada dialogo(e.get());
    dialogo.DefinirDados(e->TabelaEdicao.findField(QStringLiteral("ID_DocXML")), QStringLiteral("NFE4321"), QStringLiteral("Compra"),
                             e->TabelaEdicao.findField(QStringLiteral("ChaveNFe")));
    emit dialogo.lblImportarXML->linkActivated(QStringLiteral("#"));
    DefinirAberturaDoXMLDoDocumento(antes);
    EXPECT_EQ(dialogo.edtChaveNFe->text(), kChaveNFe);
    // held for the document's save
    const sf::XMLAGuardar *guardado = sf::XMLGuardadoParaAGravacao(e->TabelaEdicao);
    ASSERT_NE(guardado, nullptr);
    EXPECT_EQ(guardado->Titulo + u'|' + guardado->Arquivo, QStringLiteral("NFE4321|nota.xml"));
    EXPECT_EQ(guardado->Bytes, NFe());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocXML")).toInt(), 0);
}

} // namespace

TEST_F(XMLDoDocumento, ImagensGuardaOTamanhoEALocalizacao)
{
    {
        dfe::TXMLSelecao s(nullptr);
        s.resize(640, 480);
        s.move(37, 41);
    }
    dfe::TXMLSelecao s(nullptr);
    EXPECT_EQ(s.size(), QSize(640, 480));
    EXPECT_EQ(s.pos(), QPoint(37, 41));
}
