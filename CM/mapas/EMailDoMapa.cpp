/*
 * Two message windows built on TMensagemEMailGenerica: one sends a map's price request to its
 * suppliers, the other tells the buyer that the map was authorised. Each loads its recipients in
 * Iniciar, and Enviar fills the markers into mensagem_ before handing it to the base class. The
 * request goes out as one message per ticked address, with a PDF made for that supplier. Subject
 * and text are kept in the registry as templates: restored on first show, saved on destruction.
 */
#include "CM/mapas/EMailDoMapa.h"

#include "CM/mapas/ColetaEmissao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "platform/mail/Error.h"
#include "platform/mail/Message.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cm {

// Drops a domain before the first backslash: "EMPRESA\compras" gives "compras", and a login
// without one comes back whole.
QString NomeDoComprador(const QString &login)
{
    const int barra = login.indexOf(u'\\');
    return barra < 0 ? login : login.mid(barra + 1);
}

// A signature takes the place of both sender and company. With "Setor de Compras" as signature,
// "<remetente>" becomes empty and "<empresa>" becomes "Setor de Compras", so the default text ends
// with a blank line and then the signature. Markers match in upper or lower case.
QString SubstituirMarcadoresDoMapa(QString texto, int mapa, const QString &destinatario, const QString &remetente,
                                   const QString &empresa, const QString &assinatura)
{
    texto.replace(QStringLiteral("<mapa>"), QString::number(mapa), Qt::CaseInsensitive);
    texto.replace(QStringLiteral("<destinatario>"), destinatario, Qt::CaseInsensitive);
    if (assinatura.isEmpty()) {
        texto.replace(QStringLiteral("<remetente>"), remetente, Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), empresa, Qt::CaseInsensitive);
    } else {
        texto.replace(QStringLiteral("<remetente>"), QString(), Qt::CaseInsensitive);
        texto.replace(QStringLiteral("<empresa>"), assinatura, Qt::CaseInsensitive);
    }
    return texto;
}

// Gives a row per supplier and contact: a supplier with two contacts in the configured sector
// appears twice, one with none appears once with empty contact fields. The exists test keeps a
// supplier from being repeated for each item quoted, and min() ensures the sector subquery yields
// a single value.
std::vector<LinhaDaColeta> LerFornecedoresDaColeta(db::Connection &empresa, int mapa)
{
    db::Dataset q(QStringLiteral("qryFornecedores"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8(
        "select f.FORNECEDOR as Fornecedor, c.NOMECAD as Nomecad, c.EMAIL as EMAIL, k.Nome as Nome, k.Email as EMAILCONTATO,\n"
        "  k.Telefone as Telefone\n"
        "from FORNEC f\n"
        "join CADASTRO c on c.NUMCAD = f.FORNECEDOR\n"
        "left join CONTATOS k on k.Numcad = f.FORNECEDOR and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA)\n"
        "where exists (select 1 from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "              where i.NUMMAP = :Mapa and s.FORNECEDOR = f.FORNECEDOR)\n"
        "order by c.NOMECAD, f.FORNECEDOR, k.Nome, k.IdContato"));
    q.paramByName(QStringLiteral("Mapa")).setValue(mapa);
    q.open();
    std::vector<LinhaDaColeta> linhas;
    for (; !q.eof(); q.next()) {
        LinhaDaColeta l;
        l.Fornecedor = q.fieldByName(QStringLiteral("Fornecedor")).asInteger();
        l.Nomecad = q.fieldByName(QStringLiteral("Nomecad")).asString();
        l.EMail = q.fieldByName(QStringLiteral("EMAIL")).asString();
        l.Contato = q.fieldByName(QStringLiteral("Nome")).asString();
        l.EMailContato = q.fieldByName(QStringLiteral("EMAILCONTATO")).asString();
        l.Telefone = q.fieldByName(QStringLiteral("Telefone")).asString();
        // By default a row sends to one address at most: the contact's if there is one, otherwise
        // the supplier's own. Blank addresses count as none, so a row with neither starts
        // unticked.
        l.EnvEmailContato = !l.EMailContato.trimmed().isEmpty();
        l.EnvEmailCadastro = !l.EnvEmailContato && !l.EMail.trimmed().isEmpty();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}

namespace {

// The form's pages go through a file only the program's own user can read, named after the window.
class ArquivoDaColeta {
public:
    explicit ArquivoDaColeta(const QString &titulo)
    {
        // Checked before the file is created. A constructor that throws has no destructor run, so
        // at this point there must be nothing to remove.
        if (ObterPastaTempQVR().isEmpty())
            throw EErro(QString::fromUtf8("A pasta temporária do programa não pôde ser criada"));
        caminho = CriarArquivoTemporario(titulo, QStringLiteral("pdf"));
    }
    // Removes the file when the object goes out of scope, also when exporting or sending throws.
    // The object must therefore live until the message has been sent.
    ~ArquivoDaColeta() { QFile::remove(caminho); }
    // Copying is barred because each copy would remove the same file.
    ArquivoDaColeta(const ArquivoDaColeta &) = delete;
    ArquivoDaColeta &operator=(const ArquivoDaColeta &) = delete;
    QString caminho;
};

// Stands in the recipient box for the reader only; PrepararEnvio takes it out while the base class
// works on the message.
QString TextoDoDestino() { return QString::fromUtf8("<Conforme seleção da guia 'Fornecedores'>"); }

}

// The subject and text set here are the defaults, which the values in the registry replace on
// first show. The recipient box is disabled because the addresses come from the ticks in the
// suppliers page.
TMensagemEMailParaColeta::TMensagemEMailParaColeta(QWidget *dono) : TMensagemEMailGenerica(dono)
{
    setObjectName(QStringLiteral("MensagemEMailParaColeta"));
    setWindowTitle(QString::fromUtf8("Coleta de preços do mapa nº "));
    tbsFornecedores = new QWidget;
    tbsFornecedores->setObjectName(QStringLiteral("tbsFornecedores"));
    auto *layout = new QVBoxLayout(tbsFornecedores);
    grdFornecedores = new QTableWidget(0, 7, tbsFornecedores);
    grdFornecedores->setObjectName(QStringLiteral("grdFornecedores"));
    grdFornecedores->setHorizontalHeaderLabels({QStringLiteral("Fornecedor\n"), QStringLiteral("Fornecedor\nNome"),
                                                QStringLiteral("Fornecedor\ne-mail"), QStringLiteral("Contato\n"),
                                                QStringLiteral("Contato\ne-mail"), QStringLiteral("Contato\nNome"),
                                                QStringLiteral("Contato\nTelefone")});
    grdFornecedores->verticalHeader()->hide();
    grdFornecedores->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFornecedores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdFornecedores);
    pgcMensagem->insertTab(0, tbsFornecedores, QStringLiteral("Fornecedores"));
    // Columns 0 and 3 hold the check boxes, for the supplier's and the contact's address; changes
    // in other columns are ignored. MostrarLinhas and Marcar use the same column numbers.
    connect(grdFornecedores, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0 || item->column() == 3)
            Marcar(item->row(), item->column() == 3, item->checkState() == Qt::Checked);
    });

    edtPara->setText(TextoDoDestino());
    edtPara->setEnabled(false);
    lblPara->setEnabled(false);
    lblAnexo->setText(QStringLiteral("Alterar modelo da coleta"));
    cbxIndividualmente->hide();
    edtAssunto->setText(QString::fromUtf8("Coleta de preços nº <mapa>"));
    edtTexto->setPlainText(QString::fromUtf8("Prezado <destinatario>,\n\nFavor cotar os produtos listados em formulário anexo\n\n"
                                             "Obrigado\n<remetente>\n<empresa>"));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>());
    MemoriaLocal.addText(QStringLiteral("edtAssunto.Text"), [this] { return edtAssunto->text(); },
                         [this](const QString &v) { edtAssunto->setText(v); });
    // The text is stored as a list of lines, split and joined on the same line feed, so it comes
    // back unchanged.
    MemoriaLocal.addStrings(QStringLiteral("edtTexto.Lines"), [this] { return edtTexto->toPlainText().split(u'\n'); },
                            [this](const QStringList &v) { edtTexto->setPlainText(v.join(u'\n')); });
    MemoriaLocal.addText(QStringLiteral("Modelo"), [this] { return Modelo; }, [this](const QString &v) { Modelo = v; });
    // The form name is taken at restore time and not here, so a later change of objectName() still
    // counts. The destructor makes the same two calls before saving, and both must agree or the
    // values would be saved in one place and read from another.
    MemoriaLocal.beforeRestore = [this] {
        MemoriaLocal.setFormName(objectName());
        ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    };
}

// Saving happens here because the getters read the edit boxes, which are children and still exist
// until the base destructors run.
TMensagemEMailParaColeta::~TMensagemEMailParaColeta()
{
    MemoriaLocal.setFormName(objectName());
    ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    MemoriaLocal.save();
}

// Restores on the first show only; a window hidden and shown again would otherwise lose what the
// user had typed.
void TMensagemEMailParaColeta::showEvent(QShowEvent *event)
{
    if (!memoriaLocalRestaurada_) {
        memoriaLocalRestaurada_ = true;
        MemoriaLocal.restore();
    }
    TMensagemEMailGenerica::showEvent(event);
}

// Makes the label work as a link, acting when the mouse button is released. Exceptions end here,
// since Qt does not support them leaving an event handler; EAbort is a silent cancel, and the
// others are shown.
bool TMensagemEMailParaColeta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblAnexo && evento->type() == QEvent::MouseButtonRelease) {
        try {
            AlterarModelo();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, QStringLiteral("TMensagemEMailParaColeta.lblAnexoClick"));
        }
        return true;
    }
    return TMensagemEMailGenerica::eventFilter(objeto, evento);
}

// Call it once per window: the number is appended to the current title, so a second call would
// append another. Without ModuloDados the supplier list is simply empty.
void TMensagemEMailParaColeta::Iniciar(int mapa)
{
    mapa_ = mapa;
    linhas_ = ModuloDados ? cm::LerFornecedoresDaColeta(ModuloDados->Empresa, mapa) : std::vector<cm::LinhaDaColeta>();
    setWindowTitle(windowTitle() + QString::number(mapa));
    TMensagemEMailGenerica::Iniciar({}, {}, {}, {}, {}, true);
    // the sender receives a blind copy of each message
    edtCopia->setText(edtRemetente->text());
    MostrarLinhas();
    pgcMensagem->setCurrentWidget(tbsFornecedores);
}

// Row l of the grid is linhas_[l], and Marcar relies on that, so the grid must not be sorted or
// filtered on its own. Signals are blocked because filling the cells would fire itemChanged and
// write back into linhas_.
void TMensagemEMailParaColeta::MostrarLinhas()
{
    const QSignalBlocker bloqueio(grdFornecedores);
    grdFornecedores->setRowCount(int(linhas_.size()));
    const auto texto = [this](int l, int c, const QString &t) {
        auto *item = new QTableWidgetItem(t);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdFornecedores->setItem(l, c, item);
    };
    const auto marca = [this](int l, int c, bool marcado) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        grdFornecedores->setItem(l, c, item);
    };
    for (int l = 0; l < int(linhas_.size()); ++l) {
        const cm::LinhaDaColeta &d = linhas_[size_t(l)];
        marca(l, 0, d.EnvEmailCadastro);
        texto(l, 1, d.Nomecad);
        texto(l, 2, d.EMail);
        marca(l, 3, d.EnvEmailContato);
        texto(l, 4, d.EMailContato);
        texto(l, 5, d.Contato);
        texto(l, 6, d.Telefone);
    }
}

// Serves both the user's click and calls from code. On a click the item already has the new state
// and only linhas_ changes; from code the box is updated too, with signals blocked so that
// itemChanged doesn't call this again. A row out of range is ignored.
void TMensagemEMailParaColeta::Marcar(int linha, bool contato, bool marcado)
{
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    (contato ? linhas_[size_t(linha)].EnvEmailContato : linhas_[size_t(linha)].EnvEmailCadastro) = marcado;
    if (QTableWidgetItem *item = grdFornecedores->item(linha, contato ? 3 : 0); item && (item->checkState() == Qt::Checked) != marcado) {
        const QSignalBlocker bloqueio(grdFornecedores);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

// Created on first use and then kept, as a child of this window, so the model chosen in
// AlterarModelo is the one used for each export.
TColetaEmissao &TMensagemEMailParaColeta::Coleta()
{
    if (!coleta_) {
        coleta_ = new TColetaEmissao(this);
        coleta_->setWindowFlag(Qt::Window, true);
        coleta_->setObjectName(objectName() + coleta_->objectName());
        coleta_->RestaurarMemorias();
        // Comes after RestaurarMemorias so that the model remembered by this window wins over what
        // was restored there. An empty Modelo leaves the restored name in place but unticks its
        // use.
        const QString modelo = Modelo.trimmed();
        if (!modelo.isEmpty())
            coleta_->edtModelo->setCurrentText(modelo);
        coleta_->cbxUsarModelo->setChecked(!modelo.isEmpty());
        // Only the page for choosing the model makes sense here; the supplier and the map are
        // fixed by EnviarUma, and printing and preview are hidden below.
        for (int i = 0; i < coleta_->pgcInfo->count(); ++i)
            coleta_->pgcInfo->setTabVisible(i, coleta_->pgcInfo->widget(i) == coleta_->pgnModelo);
        coleta_->btnImprimir->hide();
        coleta_->btnVisualizar->hide();
        coleta_->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        coleta_->pgcInfo->setFixedHeight(145);
        coleta_->resize(coleta_->width(), 220);
        coleta_->edtModelo->setFocus();
    }
    return *coleta_;
}

// The result of the modal window isn't looked at: the model in the box is taken however the window
// was closed. It reaches the registry when this window is destroyed.
void TMensagemEMailParaColeta::AlterarModelo()
{
    TAmpulheta ampulheta;
    ui::runModal(&Coleta());
    if (coleta_)
        Modelo = coleta_->edtModelo->currentText();
}

void TMensagemEMailParaColeta::PrepararEnvio()
{
    // each message gets its own recipient; the placeholder text is no address
    edtPara->clear();
    // The text goes back into the box on success and on failure alike; the error itself is passed
    // on.
    try {
        TMensagemEMailGenerica::PrepararEnvio();
    } catch (...) {
        edtPara->setText(TextoDoDestino());
        throw;
    }
    edtPara->setText(TextoDoDestino());
}

// Reuses mensagem_ for each recipient, so whatever differs between recipients has to be set again
// here: address, subject, text and attachment.
void TMensagemEMailParaColeta::EnviarUma(const QString &endereco, const QString &nome, int fornecedor)
{
    try {
        // Parsed first, so a malformed address stops the sending before any PDF is made for it;
        // the mail error is turned into the program's own kind.
        mensagem_->to = mail::parseAddressList(endereco);
    } catch (const mail::Error &e) {
        throw EErro(e.message());
    }
    const QString assinatura = Operador.Assinatura;
    // The markers are filled in the message and not in the edit boxes, which keep the template for
    // the next recipient and for the registry.
    mensagem_->subject = cm::SubstituirMarcadoresDoMapa(edtAssunto->text(), mapa_, nome, Contexto.NomeOperador, Contexto.NomeEmpresa, assinatura);
    mensagem_->text = cm::SubstituirMarcadoresDoMapa(edtTexto->toPlainText(), mapa_, nome, Contexto.NomeOperador, Contexto.NomeEmpresa, assinatura);
    // Cleared before and after: before, in case an earlier sending failed midway and left its file
    // attached; after, because the path is about to be deleted.
    mensagem_->attachments.clear();
    TColetaEmissao &coleta = Coleta();
    // The export writes into this file and the attachment refers to it by path. It is removed when
    // the method returns, so Enviar of the base class has to come before that.
    const ArquivoDaColeta arquivo(windowTitle());
    coleta.ExportarColeta(QStringLiteral("Mapa: %1\nFornecedor: %2").arg(mapa_).arg(fornecedor), arquivo.caminho);
    mensagem_->attachments << mail::Attachment{QFileInfo(arquivo.caminho).fileName(), arquivo.caminho, {}, {}};
    TMensagemEMailGenerica::Enviar();
    mensagem_->attachments.clear();
    // Reached only when the sending didn't throw, so the list holds just the addresses already
    // served.
    Enviados += (Enviados.isEmpty() ? QString() : QStringLiteral(", ")) + endereco;
}

// Sends the messages one after another, and the first error ends the loop. With three addresses
// and a failure in the second, the first has its message, the third gets none, Enviados holds one
// address and the closing message isn't shown.
void TMensagemEMailParaColeta::Enviar()
{
    Enviados.clear();
    const int atual = grdFornecedores->currentRow();
    grdFornecedores->setUpdatesEnabled(false);
    // Restores the current row and the grid's painting from its destructor, so that a failed
    // sending doesn't leave the grid frozen. A row of -1 means nothing was selected and is left
    // alone.
    struct Voltar {
        QTableWidget *grade;
        int linha;
        ~Voltar()
        {
            if (linha >= 0)
                grade->setCurrentCell(linha, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
            grade->setUpdatesEnabled(true);
        }
    } voltar{grdFornecedores, atual};
    // The two ticks are independent: a row with both sends two messages, each greeting its own
    // name and each with its own PDF. A tick beside a blank address is passed over.
    for (const cm::LinhaDaColeta &l : linhas_) {
        if (l.EnvEmailCadastro && !l.EMail.trimmed().isEmpty())
            EnviarUma(l.EMail.trimmed(), l.Nomecad, l.Fornecedor);
        if (l.EnvEmailContato && !l.EMailContato.trimmed().isEmpty())
            EnviarUma(l.EMailContato.trimmed(), l.Contato, l.Fornecedor);
    }
    MensagemInformacao(QStringLiteral("As coletas foram enviados com sucesso para: ") + Enviados);
}

// Iniciar must come before the window is shown, as it loads the suppliers; the window is destroyed
// on return, which also saves its templates.
void EnviarEMailColetaDoMapa(int mapa)
{
    auto janela = std::make_unique<TMensagemEMailParaColeta>(ui::mainWindow());
    janela->Iniciar(mapa);
    ui::runModal(janela.get());
}

// There is one recipient here, found from the map, so its box is disabled, and with nothing to
// attach the attachment labels are hidden.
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
    MemoriaLocal.beforeRestore = [this] {
        MemoriaLocal.setFormName(objectName());
        ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    };
}

TMensagemEMailParaCompradorDoMapa::~TMensagemEMailParaCompradorDoMapa()
{
    MemoriaLocal.setFormName(objectName());
    ConfigurarMemoriaRegistro(MemoriaLocal, std::dynamic_pointer_cast<settings::RegistryStorage>(MemoriaLocal.storage()));
    MemoriaLocal.save();
}

// The flag limits the restore to the first show, ahead of the base class's own handling of the
// event.
void TMensagemEMailParaCompradorDoMapa::showEvent(QShowEvent *event)
{
    if (!memoriaLocalRestaurada_) {
        memoriaLocalRestaurada_ = true;
        MemoriaLocal.restore();
    }
    TMensagemEMailGenerica::showEvent(event);
}

// The buyer is the operator recorded in the map. The login is read from MAPCOT, loses its domain
// and is looked up through Contexto.OperadorPorNome; a map not found gives an empty login, and the
// lookup is then skipped.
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
    // Set after the base class's Iniciar, which is called with empty values.
    edtPara->setText(comprador_.EMAIL);
}

// The buyer's name fills the recipient marker; the sender's data is read at each call and not kept
// from Iniciar.
QString TMensagemEMailParaCompradorDoMapa::SubstituirMarcadores(QString texto) const
{
    return cm::SubstituirMarcadoresDoMapa(texto, mapa_, comprador_.NOME, Contexto.NomeOperador, Contexto.NomeEmpresa,
                                          Operador.Assinatura);
}

// Works on copies of the subject and text, so the boxes still hold the markers when the destructor
// saves them. Otherwise the next map would start from a text with this map's number and buyer. The
// success message comes only if the base class didn't throw.
void TMensagemEMailParaCompradorDoMapa::Enviar()
{
    mensagem_->subject = SubstituirMarcadores(edtAssunto->text());
    mensagem_->text = SubstituirMarcadores(edtTexto->toPlainText());
    TMensagemEMailGenerica::Enviar();
    MensagemInformacao(QStringLiteral("E-mail para ") + edtPara->text() + QStringLiteral(" enviado com sucesso"));
}

void EnviarEMailCompradorDoMapa(int mapa)
{
    auto janela = std::make_unique<TMensagemEMailParaCompradorDoMapa>(ui::mainWindow());
    janela->Iniciar(mapa);
    ui::runModal(janela.get());
}
