/*
 * Collects diagnostic lines in one in-memory list and writes or copies them on request. Estado
 * holds the list, the switch, the times and the counter for the whole run, with no locking.
 * RegistrarLog and the block calls add timed lines through Registrar, which measures from the
 * times that IniciarBlocoLog resets. GravarLog adds a walk over the open windows, their datasets
 * and controls, then the technical information. What the core cannot reach itself comes through
 * the hooks of GanchosLog, each tested before use, so an empty one is skipped.
 */
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The module's state, one per run.
struct EstadoDoLog {
    // LogLigado tests whether the list exists, not whether it has lines, so clearing it does not
    // cause another registry read.
    std::optional<QStringList> lista;
    bool habilitado = false;
    QDateTime inicioDoBloco;     // null: not set
    QDateTime ultimaLinha;       // null: none
    std::optional<QString> nomeDoBloco;
    int contador = 0;
};

EstadoDoLog &Estado()
{
    static EstadoDoLog estado;
    return estado;
}

// Creates the list at the first call and reads the switch with it.
bool LogLigado()
{
    EstadoDoLog &e = Estado();
    if (!e.lista) {
        e.lista.emplace();
        e.habilitado = Registro.LerBooleano(QStringLiteral("HabilitarLogQVR"));
    }
    return e.habilitado;
}

// A number in exactly `largura` digits with leading zeros; asterisks when it does not fit.
QString NumeroFixo(qint64 numero, int largura)
{
    const QString texto = QString::number(numero);
    // 42 in 8 digits gives 00000042; 1234567 in 6 digits gives six asterisks, so the columns keep
    // their width. A negative number, as after the clock is set back, gives asterisks too.
    if (numero < 0 || texto.size() > largura)
        return QString(largura, u'*');
    return texto.rightJustified(largura, u'0');
}

QString DataHora(const QDateTime &momento)
{
    const QLocale local = QLocale::system();
    return local.toString(momento.date(), QLocale::ShortFormat) + u' ' + momento.time().toString(QStringLiteral("hh:mm:ss"));
}

void Registrar(const std::source_location &onde, const std::optional<QString> &texto, int contador, bool forcar,
               bool limpar)
{
    // LogLigado has to be called before `forcar` is looked at, since it creates the list that is
    // dereferenced below.
    if (!LogLigado() && !forcar)
        return;
    EstadoDoLog &e = Estado();
    if (limpar)
        e.lista->clear();
    const QDateTime agora = QDateTime::currentDateTime();
    if (e.inicioDoBloco.isNull())
        e.inicioDoBloco = agora;
    const qint64 segundos = e.inicioDoBloco.secsTo(agora);
    const qint64 milissegundos = e.ultimaLinha.isNull() ? 0 : e.ultimaLinha.msecsTo(agora);
    // The line shows what was counted up to now, and `contador` only sets the count for the next
    // one: after three ContarLinhaLog calls it shows 00000003i and, by default, restarts from 0.
    const int contadorAnterior = e.contador;
    if (contador != -1)
        e.contador = contador;
    e.ultimaLinha = agora;

    QString sufixo;
    if (texto) {
        // A text that begins with an asterisk is dropped and replaced by 80 of them. One with a
        // carriage return starts on a new line, so its own lines stay together; other text follows
        // a comma.
        if (texto->startsWith(u'*'))
            sufixo = QString(80, u'*');
        else if (texto->contains(u'\r'))
            sufixo = CRLF + *texto;
        else
            sufixo = u',' + *texto;
    }
    e.lista->append(QStringList{DataHora(agora), NumeroFixo(segundos, 8) + u's', NumeroFixo(milissegundos, 6) + QStringLiteral("ms"),
                                NumeroFixo(contadorAnterior, 8) + u'i',
                                ArquivoDoLocal(onde) + u'/' + QString::number(onde.line()) + u'/' + MetodoDoLocal(onde) + sufixo}
                        .join(u','));
}

// Controls whose inner widgets are theirs, not components of the window.
bool EhControle(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QComboBox *>(o) ||
           qobject_cast<const QAbstractSpinBox *>(o) || qobject_cast<const QPlainTextEdit *>(o) ||
           qobject_cast<const QTextEdit *>(o);
}

bool EhQuadro(const QObject *o)
{
    // Without the hook nothing is a frame, and the contents of frames are listed as the window's
    // own.
    return GanchosLog().ehQuadro && GanchosLog().ehQuadro(o);
}

// The components a window or frame owns, in creation order; a frame's own and other windows'
// are left to them.
void ColetarComponentes(const QObject *dono, QList<QObject *> &componentes)
{
    for (QObject *filho : dono->children()) {
        if (auto *w = qobject_cast<QWidget *>(filho); w && w->isWindow())
            continue;
        if (!filho->objectName().isEmpty() && !filho->objectName().startsWith(QStringLiteral("qt_")))
            componentes.append(filho);
        // The walk goes down even through a child left out for its name, so named controls inside
        // an unnamed panel are found. It stops at a control or a frame, though the frame itself is
        // in the list.
        if (!EhControle(filho) && !EhQuadro(filho))
            ColetarComponentes(filho, componentes);
    }
}

QList<QObject *> ComponentesDe(const QObject *dono)
{
    QList<QObject *> componentes;
    ColetarComponentes(dono, componentes);
    return componentes;
}

QString DescreverCampo(const db::Field &campo)
{
    if (campo.dataType() == db::FieldType::Blob)
        return campo.fieldName() + QStringLiteral("=<Blob>");
    // An enciphered secret is useless to a reader of the log and stays out of it.
    const QString texto = campo.displayText();
    return campo.fieldName() + u'=' + (EhSegredoCifrado(texto) ? QStringLiteral("<Segredo>") : texto);
}

void ListarCampos(QStringList &lista, const db::Dataset &dataset)
{
    for (int i = 0; i < dataset.fieldCount(); ++i)
        lista.append(QStringLiteral("  ") + DescreverCampo(dataset.field(i)));
}

void ListarDataSetNoLog(QStringList &lista, db::Dataset &dataset, bool solicitado)
{
    if (!dataset.isActive())
        return;
    if (dataset.lockType() == db::LockType::ReadOnly && !solicitado)
        return;
    // Both flags at once mean there are no rows. A dataset in insert state goes on, since it has a
    // row being entered.
    if (dataset.bof() && dataset.eof() && dataset.state() != db::DatasetState::Insert)
        return;
    lista.append(QStringLiteral(">>") + dataset.name() + u';' + QString::number(dataset.recordCount()));
    // The cursor is moved only in browse state. In other states just the current row is listed, so
    // a pending change is left where it is.
    if (dataset.state() == db::DatasetState::Browse) {
        dataset.disableControls();
        // Taken before first(), or the selected row would be lost.
        const db::Bookmark marca = dataset.bookmark();
        try {
            lista.append(QStringLiteral(" >Linha selecionada"));
            ListarCampos(lista, dataset);
            dataset.first();
            for (int linha = 1; !dataset.eof(); ++linha) {
                lista.append(QStringLiteral(" >Linha ") + QString::number(linha));
                ListarCampos(lista, dataset);
                // Row 100 is the last one listed, so a large dataset is not walked to its end.
                if (linha == 100) {
                    lista.append(QStringLiteral(" >..."));
                    break;
                }
                dataset.next();
            }
        } catch (...) {
            // A snapshot never stops the work it describes.
        }
        // This has a try of its own, so that the row is restored after a failed listing and
        // enableControls is reached even when restoring fails.
        try {
            dataset.gotoBookmark(marca);
        } catch (...) {
        }
        dataset.enableControls();
    } else {
        QString marcador = QStringLiteral("  ");
        QString estado = QStringLiteral(" <DataSet->State != dsBrowse>");
        if (dataset.state() == db::DatasetState::Insert) {
            marcador = QStringLiteral(" *");
            estado = QStringLiteral(" <dsInsert>");
        } else if (dataset.state() == db::DatasetState::Edit) {
            marcador = QStringLiteral(" *");
            estado = QStringLiteral(" <dsEdit>");
        }
        lista.append(QStringLiteral(" >Linha 1") + marcador + estado);
        ListarCampos(lista, dataset);
    }
    lista.append(QString());
}

void ListarTabelasNoLog(QStringList &lista, const QObject *componente, bool solicitado)
{
    lista.append(CRLF + QStringLiteral("<<*>> Tabelas de ") + componente->objectName() + QStringLiteral(" <<*>>"));
    if (GanchosLog().dataSetsDoComponente)
        for (db::Dataset *dataset : GanchosLog().dataSetsDoComponente(componente))
            if (dataset)
                ListarDataSetNoLog(lista, *dataset, solicitado);
    // ComponentesDe does not go into frames, so each frame gets its own heading here and passes on
    // to the frames inside it.
    for (QObject *c : ComponentesDe(componente))
        if (EhQuadro(c))
            ListarTabelasNoLog(lista, c, solicitado);
}

// An empty result means there is nothing to show, and ListarComponentesNoLog leaves it out. That
// covers a null date, a number of 0 and a component that is none of these controls.
QString ObterValorDoControle(const QObject *componente)
{
    const QLocale local = QLocale::system();
    if (auto *c = qobject_cast<const QComboBox *>(componente))
        return c->currentText();
    if (auto *d = qobject_cast<const QDateTimeEdit *>(componente)) {
        // The null date of the date pickers is the day before the first.
        if (d->date().isValid() && d->date() > QDate(1899, 12, 30))
            return local.toString(d->date(), QLocale::ShortFormat);
        return {};
    }
    if (auto *d = qobject_cast<const QDoubleSpinBox *>(componente))
        return d->value() != 0 ? local.toString(d->value(), 'g', 15) : QString();
    if (auto *s = qobject_cast<const QSpinBox *>(componente))
        return s->value() != 0 ? QString::number(s->value()) : QString();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(componente))
        return m->toPlainText();
    if (auto *m = qobject_cast<const QTextEdit *>(componente))
        return m->toPlainText();
    if (auto *e = qobject_cast<const QLineEdit *>(componente)) {
        // What a password box holds never goes to a file.
        if (e->echoMode() != QLineEdit::Normal)
            return {};
        return e->text();
    }
    return {};
}

void ListarComponentesNoLog(QStringList &lista, const QObject *componente)
{
    lista.append(CRLF + QStringLiteral("<<*>> Componentes de ") + componente->objectName() + QStringLiteral(" <<*>>"));
    for (QObject *c : ComponentesDe(componente)) {
        const QString valor = ObterValorDoControle(c);
        if (valor.trimmed().isEmpty()) {
            if (EhQuadro(c))
                ListarComponentesNoLog(lista, c);
            continue;
        }
        lista.append(c->objectName() + u'=' + valor);
    }
}

void SalvarLog(const QStringList &lista, const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo '") + caminho + QStringLiteral("': ") + arquivo.errorString());
    QByteArray bytes;
    for (const QString &linha : lista)
        bytes += TextoParaAnsi(linha) + "\r\n";
    // QFile buffers its writes, so a full disk may show up only at flush.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo '") + caminho + QStringLiteral("': ") + arquivo.errorString());
}

}

GanchosDoLog &GanchosLog()
{
    static GanchosDoLog ganchos;
    return ganchos;
}

QString ArquivoDoLocal(const std::source_location &onde)
{
    return QFileInfo(QString::fromUtf8(onde.file_name())).fileName();
}

QString MetodoDoLocal(const std::source_location &onde)
{
    QString nome = QString::fromUtf8(onde.function_name());
    // The parameter list goes first, since it may hold spaces: "void TX::F(int, long)" becomes
    // "void TX::F" and then "TX::F". Cut in the other order it would end as "long)".
    if (const qsizetype parenteses = nome.indexOf(u'('); parenteses >= 0)
        nome.truncate(parenteses);
    if (const qsizetype espaco = nome.lastIndexOf(u' '); espaco >= 0)
        nome.remove(0, espaco + 1);
    return nome;
}

void RegistrarLog(const std::optional<QString> &texto, int contador, bool forcar, bool limpar, std::source_location onde)
{
    // `onde` got its value at the caller, where a default argument is evaluated; calling current()
    // in here would name this file in every line.
    Registrar(onde, texto, contador, forcar, limpar);
}

void IniciarBlocoLog(const QString &nome, std::source_location onde)
{
    if (!LogLigado())
        return;
    EstadoDoLog &e = Estado();
    // With both times null, Registrar takes its own moment as the start, and the first line shows
    // 0 seconds and 0 milliseconds. Blocks do not nest: a new one replaces the start, the counter
    // and the name of the last.
    e.inicioDoBloco = QDateTime();
    e.ultimaLinha = QDateTime();
    e.contador = 0;
    e.lista->append(QStringLiteral("<<<*>>> Início do bloco: ") + nome + QStringLiteral(" <<<*>>>"));
    e.nomeDoBloco = nome;
    Registrar(onde, std::nullopt, 0, false, false);
}

void FinalizarBlocoLog(std::source_location onde)
{
    if (!LogLigado())
        return;
    EstadoDoLog &e = Estado();
    // Whole minutes, rounded down: 119 seconds give 1. Without a start time the result is 0.
    const qint64 minutos = e.inicioDoBloco.isNull() ? 0 : e.inicioDoBloco.secsTo(QDateTime::currentDateTime()) / 60;
    const QString tempo = QStringLiteral("(tempo de processamento: ") + QString::number(minutos) + QStringLiteral(" minutos)");
    const QString final = e.nomeDoBloco
                              ? QStringLiteral("<<<*>>> Final do bloco ") + tempo + QStringLiteral(": ") + *e.nomeDoBloco +
                                    QStringLiteral("  <<<*>>>")
                              : QStringLiteral("<<<*>>> Final de bloco ") + tempo + QStringLiteral("  <<<*>>>");
    Registrar(onde, std::nullopt, 0, false, false);
    e.lista->append(final);
    e.lista->append(QString());
}

void ContarLinhaLog()
{
    if (LogLigado())
        ++Estado().contador;
}

void RegistrarAmbienteNoLog(const QString &titulo, bool solicitado, bool forcar)
{
    if (!LogLigado() && !forcar)
        return;
    // The list exists even with the log off, because LogLigado was called first in the test above.
    QStringList &lista = *Estado().lista;
    lista.append(QStringLiteral("<<<*>>> Tabelas e componentes do ambiente ") + titulo + QStringLiteral(" <<<*>>>"));
    lista.append(QString());
    // One text holds the hidden names and a window's name is looked up in it as a substring, so a
    // part of a hidden name matches too.
    const QString ocultas = QString::fromUtf8(JanelasOcultasNoDiagnostico);
    for (QWidget *janela : FormsDaTela()) {
        const QString nome = RemoverSufixoNumerico(janela->objectName());
        if (nome.isEmpty() || ocultas.contains(nome))
            continue;
        lista.append(QString());
        ListarTabelasNoLog(lista, janela, solicitado);
        ListarComponentesNoLog(lista, janela);
        lista.append(QString());
    }
    lista.append(QStringLiteral("<<<*>>> Tabelas e componentes do ambiente ") + titulo + QStringLiteral(" - Final <<<*>>>"));
}

void GravarLog(bool solicitado, QWidget *janela, QStringList *destino)
{
    EstadoDoLog &e = Estado();
    // A snapshot the user asks for does not need the log switched on, so the list is created here
    // if need be. An automatic one stops here when the log is off.
    if (solicitado) {
        if (!e.lista)
            e.lista.emplace();
    } else if (!e.lista || !e.habilitado) {
        return;
    }
    e.lista->append(QString());
    QString titulo = solicitado ? QStringLiteral("solicitados pelo usuário") : QString();
    if (janela)
        titulo += QStringLiteral(" - De: ") + janela->objectName();
    // `solicitado` goes in as `forcar` too, or a request made with the log off would get no
    // snapshot.
    RegistrarAmbienteNoLog(titulo, solicitado, solicitado);

    QStringList &lista = *e.lista;
    lista.append(QString());
    lista.append(QStringLiteral("<<<*>>> Informações técnicas <<<*>>>"));
    ObterSisInfo(lista);
    lista.append(QString());
    if (GanchosLog().listarStatusDoBancoDeDados)
        GanchosLog().listarStatusDoBancoDeDados(lista, false);
    lista.append(QString());
    if (GanchosLog().listarTabelasDeParametros)
        GanchosLog().listarTabelasDeParametros(lista);
    lista.append(QString());
    lista.append(QStringLiteral("<<<*>>> Informações técnicas - Final <<<*>>>"));

    // With `destino` no file is written. The pattern tries \r\n first, so a pair counts as one
    // break and not two; a heading that begins with a break gives an empty line and then its text.
    if (destino) {
        // As a string list's text is assigned: entries with line breaks become several lines.
        *destino = lista.join(CRLF).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        return;
    }
    // The lines stay in memory, so the next call writes them again, followed by its own snapshot.
    SalvarLog(lista, ArquivoDoLog());
}

QStringList ConteudoDoLog()
{
    return Estado().lista.value_or(QStringList());
}

QString ArquivoDoLog()
{
    QString pasta = Registro.LerTexto(QStringLiteral("PastaLogQVR"));
    // A folder of blanks counts as unset. Either slash is accepted as the ending: "D:\Logs"
    // becomes "D:\Logs/LogQVR.txt".
    if (pasta.trimmed().isEmpty())
        pasta = QDir::homePath();
    if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    return pasta + QStringLiteral("LogQVR.txt");
}

void ReiniciarLog()
{
    // Lines not yet written to the file are lost here.
    Estado() = EstadoDoLog();
}

void LevantarErro(const QString &mensagem, std::source_location onde)
{
    const QString detalhe = CRLF + CRLF + QStringLiteral("Arquivo: ") + ArquivoDoLocal(onde) + CRLF + QStringLiteral("Método: ") +
                            MetodoDoLocal(onde) + CRLF + QStringLiteral("Linha: ") + QString::number(onde.line()) + CRLF +
                            QStringLiteral("Revisão: ") + QString::number(ObterRevisaoDoDicionario());
    // The place of the call follows a given message as well as the default one.
    throw EErro((mensagem.isEmpty() ? QString::fromUtf8(MensagemResultadoInvalido) : mensagem) + detalhe, onde);
}
