#include "Repositorio/forms/dialogos/Ajuda.h"
#include "Repositorio/core/Texto.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString Introducao = QStringLiteral("introducao");
const QString PrefixoDaPagina = QStringLiteral("::/");

bool &carregada()
{
    static bool c = false;
    return c;
}

QStringList &locais()
{
    static QStringList l;
    return l;
}

QPointer<TAjuda> &janela()
{
    static QPointer<TAjuda> j;
    return j;
}

QStringList LocaisDaInstalacao()
{
    QStringList l;
#ifdef Q_OS_WIN
    l << QStringLiteral("C:/Help/Tessela/ajuda") << QStringLiteral("M:/Help/Tessela/ajuda");
#endif
    l << QDir(os::programFolder()).filePath(QStringLiteral("ajuda"));
    return l;
}

// The file of a page inside `pasta`; empty for an address that leaves the folder.
QString ArquivoDaPagina(const QString &pasta, QString pagina)
{
    if (pagina.startsWith(PrefixoDaPagina))
        pagina.remove(0, PrefixoDaPagina.size());
    const qsizetype ancora = pagina.indexOf(u'#');
    if (ancora >= 0)
        pagina.truncate(ancora);
    if (pagina.isEmpty() || QDir::isAbsolutePath(pagina) || pagina.contains(u':'))
        return {};
    const QString raiz = QDir::cleanPath(QDir(pasta).absolutePath());
    const QString arquivo = QDir::cleanPath(raiz + u'/' + pagina);
    if (!arquivo.startsWith(raiz + u'/'))
        return {};
    return arquivo;
}

class TeclaF1 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier)
            return false;
        // Only the first delivery, to the focused control or to a window without one.
        QWidget *foco = QApplication::focusWidget();
        if (foco ? objeto != foco : !static_cast<QWidget *>(objeto)->isWindow())
            return false;
        // a control that gives F1 a meaning of its own (a search) keeps it, its cell editors too
        for (QWidget *w = foco; w && !w->isWindow(); w = w->parentWidget())
            if (w->property("TeclaF1DaJanela").toBool())
                return false;
        bool chamarAjuda = false;
        return !AjudaDaTela(0, 0, chamarAjuda);
    }
};
}

void CarregarAjudaHtml()
{
    carregada() = true;
}

void DescarregarAjudaHtml()
{
    carregada() = false;
    delete janela().data();
}

bool AjudaHtmlCarregada() { return carregada(); }

QStringList LocaisDaAjuda()
{
    return locais().isEmpty() ? LocaisDaInstalacao() : locais();
}

QStringList DefinirLocaisDaAjuda(const QStringList &novos)
{
    QStringList antes = locais();
    locais() = novos;
    return antes;
}

QString PastaDaAjuda()
{
    const QStringList l = LocaisDaAjuda();
    for (const QString &pasta : l)
        if (QFileInfo(pasta).isDir())
            return pasta;
    return l.isEmpty() ? QString() : l.last();
}

bool MostrarAjuda(const QString &pagina)
{
    if (!carregada())
        return false;
    const QString pasta = PastaDaAjuda();
    if (!QFileInfo(pasta).isDir())
        return false;
    if (!janela())
        janela() = new TAjuda;
    janela()->Exibir(pasta, pagina);
    return true;
}

bool AjudaDaTela(quint16, qintptr, bool &chamarAjuda)
{
    CarregarAjudaHtml();
    QString nome;
    if (QWidget *form = ui::activeForm(); form && form != janela())
        nome = RemoverSufixoNumerico(form->objectName());
    if (nome.isEmpty())
        nome = Introducao;
    const bool mostrou = MostrarAjuda(PrefixoDaPagina + nome + QStringLiteral(".htm"));
    chamarAjuda = !mostrou;
    return !mostrou;
}

void MostrarTopicoDaAjuda(const QString &topico)
{
    CarregarAjudaHtml();
    MostrarAjuda(PrefixoDaPagina + topico + QStringLiteral(".htm"));
}

void InstalarAjudaDaTela()
{
    static QPointer<TeclaF1> filtro;
    if (filtro || !qApp)
        return;
    filtro = new TeclaF1(qApp);
    qApp->installEventFilter(filtro);
}

TAjuda *JanelaDeAjuda() { return janela(); }

TAjuda::TAjuda(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("Ajuda"));
    setWindowTitle(QStringLiteral("Ajuda do Tessela"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 560);

    brwPagina = new QTextBrowser(this);
    brwPagina->setObjectName(QStringLiteral("brwPagina"));
    // Links are followed here, so that no page leads outside the help folder.
    brwPagina->setOpenLinks(false);
    brwPagina->setOpenExternalLinks(false);
    connect(brwPagina, &QTextBrowser::anchorClicked, this, &TAjuda::AbrirLigacao);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(brwPagina);
}

void TAjuda::Exibir(const QString &pasta, const QString &pagina)
{
    pasta_ = pasta;
    const QString arquivo = ArquivoDaPagina(pasta, pagina);
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        arquivo_ = arquivo;
        brwPagina->setSearchPaths({QFileInfo(arquivo).absolutePath()});
        brwPagina->setSource(QUrl::fromLocalFile(arquivo));
    } else {
        arquivo_.clear();
        QString nome = pagina;
        if (nome.startsWith(PrefixoDaPagina))
            nome.remove(0, PrefixoDaPagina.size());
        brwPagina->setHtml(QStringLiteral("<h2>Tópico não encontrado</h2><p>A página <b>%1</b> não existe na ajuda "
                                          "do Tessela.</p><p><a href=\"%2.htm\">Ir para a introdução</a></p>")
                               .arg(nome.toHtmlEscaped(), Introducao));
    }
    ui::bringToFront(this);
}

void TAjuda::AbrirLigacao(const QUrl &endereco)
{
    if (endereco.scheme() == u"http" || endereco.scheme() == u"https") {
        QDesktopServices::openUrl(endereco);
        return;
    }
    if (!endereco.scheme().isEmpty() && !endereco.isLocalFile())
        return;
    QString relativo;
    if (endereco.isLocalFile()) {
        relativo = QDir(QDir(pasta_).absolutePath()).relativeFilePath(endereco.toLocalFile());
    } else {
        // Relative to the page shown.
        const QString base = arquivo_.isEmpty() ? QDir(pasta_).absolutePath() : QFileInfo(arquivo_).absolutePath();
        relativo = QDir(QDir(pasta_).absolutePath()).relativeFilePath(QDir(base).filePath(endereco.path()));
    }
    if (endereco.path().isEmpty() && endereco.hasFragment()) {
        brwPagina->scrollToAnchor(endereco.fragment());
        return;
    }
    Exibir(pasta_, relativo);
}
