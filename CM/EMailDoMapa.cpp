/*
 * Builds and sends the e-mail that tells a map's buyer that the map was authorised.
 * EnviarEMailCompradorDoMapa creates the window, Iniciar finds the buyer from the login stored
 * with the map, and the window then runs modally. The edits hold a template with markers, and
 * Enviar fills those in a copy that goes to the message. MemoriaLocal restores the template at the
 * first show and saves it when the window is destroyed.
 */
#include "CM/EMailDoMapa.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/mail/Message.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

namespace cm {

QString NomeDoComprador(const QString &login)
{
    // "REDE\ana" has its backslash at index 4, so mid(5) gives "ana"; a plain "ana" gives -1 and
    // comes back whole.
    const int barra = login.indexOf(u'\\');
    return barra < 0 ? login : login.mid(barra + 1);
}

}

TMensagemEMailParaCompradorDoMapa::TMensagemEMailParaCompradorDoMapa(QWidget *dono) : TMensagemEMailGenerica(dono)
{
    setObjectName(QStringLiteral("MensagemEMailParaCompradorDoMapa"));
    setWindowTitle(QString::fromUtf8("Mapa nº "));
    edtPara->setEnabled(false);
    lblPara->setEnabled(false);
    lblTituloAnexo->hide();
    lblAnexo->hide();
    edtAssunto->setText(QString::fromUtf8("Mapa nº <mapa> foi autorizado"));
    edtTexto->setPlainText(QString::fromUtf8("Prezado <destinatario>,\n\nMapa nº <mapa> foi autorizado, favor providenciar a compra\n\n"
                                             "Obrigado\n<remetente>\n<empresa>"));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>());
    MemoriaLocal.addText(QStringLiteral("edtAssunto.Text"), [this] { return edtAssunto->text(); },
                         [this](const QString &v) { edtAssunto->setText(v); });
    MemoriaLocal.addStrings(QStringLiteral("edtTexto.Lines"), [this] { return edtTexto->toPlainText().split(u'\n'); },
                            [this](const QStringList &v) { edtTexto->setPlainText(v.join(u'\n')); });
    // Form name and registry place are set just before reading. The destructor repeats both before
    // saving, and the two must stay alike or the saved text would not be found again.
    MemoriaLocal.beforeRestore = [this] {
        MemoriaLocal.setFormName(objectName());
        ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    };
}

TMensagemEMailParaCompradorDoMapa::~TMensagemEMailParaCompradorDoMapa()
{
    // Saving belongs in this destructor: MemoriaLocal is a member of this class, and its getters
    // read the edits.
    MemoriaLocal.setFormName(objectName());
    ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    MemoriaLocal.save();
}

void TMensagemEMailParaCompradorDoMapa::showEvent(QShowEvent *event)
{
    // A window can be shown more than once; without the flag a later show would overwrite what the
    // operator has typed.
    if (!memoriaLocalRestaurada_) {
        memoriaLocalRestaurada_ = true;
        MemoriaLocal.restore();
    }
    TMensagemEMailGenerica::showEvent(event);
}

// Meant to run once per window, since the number is appended to the title begun in the
// constructor.
void TMensagemEMailParaCompradorDoMapa::Iniciar(int mapa)
{
    mapa_ = mapa;
    QString login;
    if (ModuloDados) {
        db::Dataset m;
        m.setConnection(&ModuloDados->Empresa);
        m.setLockType(db::LockType::ReadOnly);
        m.setSql(QStringLiteral("select Operador from MAPCOT where NUMMAP = :NUMMAP"));
        m.paramByName(QStringLiteral("NUMMAP")).setValue(mapa);
        m.open();
        login = m.isEmpty() ? QString() : m.field(0).asString().trimmed();
    }
    setWindowTitle(windowTitle() + QString::number(mapa) + QStringLiteral(" foi autorizado"));
    TMensagemEMailGenerica::Iniciar({}, {}, {}, {}, {}, false);
    // a login no operator has leaves the recipient empty, and the sending says so
    comprador_ = !login.isEmpty() && Contexto.OperadorPorNome ? Contexto.OperadorPorNome(cm::NomeDoComprador(login)) : TOperadorEMail();
    edtPara->setText(comprador_.EMAIL);
}

QString TMensagemEMailParaCompradorDoMapa::SubstituirMarcadores(QString texto) const
{
    texto.replace(QStringLiteral("<mapa>"), QString::number(mapa_), Qt::CaseInsensitive);
    texto.replace(QStringLiteral("<destinatario>"), comprador_.NOME, Qt::CaseInsensitive);
    // A signature takes the place of the company and the sender's marker becomes empty. With the
    // default text and the signature "Ana", the end reads "Obrigado", an empty line, "Ana".
    if (Operador.Assinatura.isEmpty()) {
        texto.replace(QStringLiteral("<remetente>"), Contexto.NomeOperador, Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), Contexto.NomeEmpresa, Qt::CaseInsensitive);
    } else {
        texto.replace(QStringLiteral("<remetente>"), QString(), Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), Operador.Assinatura, Qt::CaseInsensitive);
    }
    return texto;
}

void TMensagemEMailParaCompradorDoMapa::Enviar()
{
    mensagem_->subject = SubstituirMarcadores(edtAssunto->text());
    mensagem_->text = SubstituirMarcadores(edtTexto->toPlainText());
    TMensagemEMailGenerica::Enviar();
    // Reached only if the base Enviar returns without throwing.
    MensagemInformacao(QStringLiteral("E-mail para ") + edtPara->text() + QStringLiteral(" enviado com sucesso"));
}

void EnviarEMailCompradorDoMapa(int mapa)
{
    // The window is destroyed when this function returns, which is also what saves its texts.
    auto janela = std::make_unique<TMensagemEMailParaCompradorDoMapa>(ui::mainWindow());
    janela->Iniciar(mapa);
    ui::runModal(janela.get());
}
