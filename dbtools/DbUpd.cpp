#include "dbtools/DbUpd.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/OneOffStatements.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/WriteJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
struct Comando {
    QString texto;
    int revisao = 0;
    int sequencia = 0;
};

// Reads the commands newer than `revisao` from the command file, in order.
std::vector<Comando> lerComandos(const QString &arquivo, int revisao)
{
    if (!QFileInfo::exists(arquivo))
        throw EErro(QStringLiteral("Arquivo de comandos '%1' não foi encontrado").arg(arquivo));
    db::Rowset linhas;
    try {
        linhas = db::sqlite::readFile(arquivo, QStringLiteral("select id,comando,revisao,sequencia,data\nfrom cmds where\n"
                                                              "revisao > ?1\norder by revisao,sequencia"),
                                      {revisao});
    } catch (const db::Error &e) {
        throw EErro(QStringLiteral("Erro ao ler o arquivo de comandos '%1': %2").arg(arquivo, e.message()));
    }
    std::vector<Comando> comandos;
    for (const QVariantList &l : linhas.rows) {
        Comando c;
        c.texto = l.value(1).toString();
        c.revisao = l.value(2).toInt();
        c.sequencia = l.value(3).toInt();
        comandos.push_back(c);
    }
    return comandos;
}

QString pastaDoArquivoDeComandos;

// The lines of a command, ended by CR LF, CR or LF: views of its text, which outlives them.
QList<QStringView> Linhas(const QString &texto)
{
    QList<QStringView> linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        linhas << QStringView(texto).mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
            ++i;
        inicio = i + 1;
    }
    linhas << QStringView(texto).mid(inicio);
    return linhas;
}

constexpr qint64 kEsperaDaEvolucaoMs = 300;
}

void DefinirPastaDoArquivoDeComandos(const QString &pasta)
{
    pastaDoArquivoDeComandos = pasta;
}

QStringList TodosOsModulos()
{
    return {QStringLiteral("AB"), QStringLiteral("AI"), QStringLiteral("AO"), QStringLiteral("AS"), QStringLiteral("BO"),
            QStringLiteral("CD"), QStringLiteral("CR"), QStringLiteral("CS"), QStringLiteral("ES"), QStringLiteral("LI"),
            QStringLiteral("MT"), QStringLiteral("OB"), QStringLiteral("PN"), QStringLiteral("PO"), QStringLiteral("PT"),
            QStringLiteral("SF"), QStringLiteral("SV"), QStringLiteral("TS"), QStringLiteral("VS")};
}

TDbUpd::TDbUpd(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("DbUpd"));
    // only the revision is read: the whole row is some hundred columns
    PEmpresa.setSql(QStringLiteral("select RevisaoDoBD from pempresa"));
    qryRegmov.setSql(
        QStringLiteral("insert into regmov (Tipo,Complemento,Operador) values (:Tipo, :Complemento, :Operador)"));
    cmdComando.setCommandTimeout(30);
    PastaDoArquivo = pastaDoArquivoDeComandos;

    const QSettings instalacao(QCoreApplication::applicationDirPath() + QStringLiteral("/tessela.instalacao.ini"),
                               QSettings::IniFormat);
    bool ok = false;
    const qint64 numero = instalacao.value(QStringLiteral("Instalacao/NumeroDoCliente")).toLongLong(&ok);
    if (ok)
        NumeroDoCliente = numero;
    const QString modulos = instalacao.value(QStringLiteral("Instalacao/ModulosDaInstalacao")).toString();
    ModulosDaInstalacao = modulos.isEmpty() ? TodosOsModulos() : modulos.split(u',', Qt::SkipEmptyParts);
}

TDbUpd::~TDbUpd() = default;

bool TDbUpd::ComandoAplicavel(const QString &cabecalho) const
{
    const QString maiusculo = cabecalho.toUpper();
    if (maiusculo.contains(QLatin1String("USO GERAL")))
        return true;
    const qsizetype opcional = maiusculo.indexOf(QLatin1String("OPCIONAL PARA"));
    if (opcional >= 0) {
        QString resto = cabecalho.mid(opcional + 13);
        if (cabecalho.endsWith(QLatin1String("*/")))
            resto.chop(2);
        for (const QString &item : LerCommaText(resto)) {
            bool ok = false;
            const qint64 numero = item.toLongLong(&ok);
            if (!ok)
                throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(item));
            if (NumeroDoCliente && numero == *NumeroDoCliente)
                return true;
        }
        return false;
    }
    for (qsizetype i = 0; i + 1 < cabecalho.size(); i += 2)
        if (ModulosDaInstalacao.contains(cabecalho.mid(i, 2)))
            return true;
    return false;
}

int TDbUpd::SeparadorDeLote(const QString &linha)
{
    return SeparadorDeLote(QStringView(linha));
}

int TDbUpd::SeparadorDeLote(QStringView linha)
{
    // "GO", then optionally blanks and one to six digits, blanks around; read by hand: every
    // line of a command is asked
    linha = linha.trimmed();
    if (linha.size() < 2 || linha.at(0).toUpper() != u'G' || linha.at(1).toUpper() != u'O')
        return 0;
    if (linha.size() == 2)
        return 1;
    qsizetype i = 2;
    while (i < linha.size() && linha.at(i).isSpace())
        ++i;
    const qsizetype digitos = linha.size() - i;
    if (i == 2 || digitos < 1 || digitos > 6)
        return 0;
    int vezes = 0;
    for (; i < linha.size(); ++i) {
        const char16_t c = linha.at(i).unicode();
        if (c < u'0' || c > u'9')
            return 0;
        vezes = vezes * 10 + (c - u'0');
    }
    return vezes;
}

bool TDbUpd::ExecutarLote(const QString &lote, const QString &descricao, int revisao, int sequencia, int numero)
{
    // a command's batches share all of their position but its number: made once a command
    if (posicaoDoComando_.descricao != descricao || posicaoDoComando_.revisao != revisao || posicaoDoComando_.sequencia != sequencia
        || posicaoDoComando_.texto.isEmpty()) {
        const QString texto = descricao + QStringLiteral(", Revisão: ") + QString::number(revisao) + QStringLiteral(", Sequência: ") +
                              QString::number(sequencia) + QStringLiteral(", Posição: ");
        posicaoDoComando_ = {descricao, revisao, sequencia, texto, QStringLiteral("Comando executado com sucesso: ") + texto};
    }
    const auto posicao = [&] { return posicaoDoComando_.texto + QString::number(numero); };
    QString complemento;
    bool sucesso = false;
    db::Connection *conexao = cmdComando.connection();
    // Inside the revision's transaction a failed batch is undone alone, so the next one and
    // the log row still go in.
    const bool emTransacao = conexao && conexao->inTransaction();
    const QString ponto = QStringLiteral("dbupd_lote");
    try {
        if (emTransacao)
            conexao->session().savepoint(ponto);
        // straight to the connection with the data set's time-out: a batch has no parameters
        // to bind, and its text need not be cut into lines, parsed and joined again
        if (!conexao)
            throw db::Error(QStringLiteral("cmdComando: falta a conexão"));
        if (db::WriteJournal::active())
            db::WriteJournal::noteStatement(lote);
        {
            // a batch's text comes once: kept, it would push the log's statement out
            const db::OneOffStatements umaVez;
            conexao->session().execute(*conexao, lote, {}, cmdComando.commandTimeout());
        }
        if (emTransacao)
            conexao->session().release(ponto);
        // the success text of every batch of the command but its number, made once
        const QString numeroDoLote = QString::number(numero);
        complemento.reserve(posicaoDoComando_.sucesso.size() + numeroDoLote.size());
        complemento += posicaoDoComando_.sucesso;
        complemento += numeroDoLote;
        sucesso = true;
    } catch (const std::exception &e) {
        complemento = QStringLiteral("Erro: ") + MensagemDaExcecao(e) + QStringLiteral(" Comando: ") + posicao();
        if (emTransacao) {
            conexao->session().rollbackTo(ponto);
            conexao->session().release(ponto);
        }
        ++LotesComErro;
    }
    if (adiarRegistro_) {
        registroPendente_.append(std::move(complemento));
        return sucesso;
    }
    qryRegmov.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("DbUpd"));
    qryRegmov.paramByName(QStringLiteral("Complemento")).setValue(complemento);
    qryRegmov.paramByName(QStringLiteral("Operador")).setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
    qryRegmov.execSQL();
    return sucesso;
}

void TDbUpd::gravarRegistro()
{
    db::Connection *conexao = qryRegmov.connection();
    // some rows a statement: every full statement is the same text, made once and kept prepared
    constexpr qsizetype kPorComando = 20;
    const auto texto = [](qsizetype linhas) {
        QString sql = QStringLiteral("insert into regmov (Tipo,Complemento,Operador) values ");
        for (qsizetype i = 0; i < linhas; ++i)
            sql += (i ? QStringLiteral(", (:Tipo, :C") : QStringLiteral("(:Tipo, :C")) + QString::number(i) + QStringLiteral(", :Operador)");
        return sql;
    };
    const QString cheio = registroPendente_.size() >= kPorComando ? texto(kPorComando) : QString();
    const QVariant tipo(QStringLiteral("DbUpd")), operador(operador_);
    for (qsizetype inicio = 0; conexao && inicio < registroPendente_.size(); inicio += kPorComando) {
        const qsizetype quantas = std::min(kPorComando, registroPendente_.size() - inicio);
        const QString sql = quantas == kPorComando ? cheio : texto(quantas);
        // the values found by the marker's number, not looked up by name among twenty
        const auto valor = [&](const QString &nome) -> QVariant {
            if (nome.compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0)
                return tipo;
            if (nome.compare(QLatin1String("Operador"), Qt::CaseInsensitive) == 0)
                return operador;
            bool ok = false;
            const qsizetype i = QStringView(nome).mid(1).toLongLong(&ok);
            return ok && i >= 0 && i < quantas ? QVariant(registroPendente_.at(inicio + i)) : QVariant();
        };
        if (db::WriteJournal::active())
            db::WriteJournal::noteStatement(sql);
        conexao->session().execute(*conexao, sql, valor, qryRegmov.commandTimeout());
    }
    registroPendente_.clear();
}

void TDbUpd::Executar(db::Connection &conexao)
{
    TAmpulheta ampulheta;
    LotesComErro = 0;
    try {
        executar(conexao);
    } catch (const std::exception &e) {
        MensagemErro(QStringLiteral("Atualização do banco de dados\n") + MensagemDaExcecao(e));
        return;
    }
    if (LotesComErro > 0)
        MensagemAdvertencia(QStringLiteral("Atualização do banco de dados\n%1 lote(s) de comandos terminaram com erro. "
                                           "As mensagens estão no registro de operações (RegMov), Tipo \"DbUpd\", "
                                           "nas linhas que começam com \"Erro: \".")
                                .arg(LotesComErro));
}

void TDbUpd::executar(db::Connection &conexao)
{
    for (db::Dataset *d : {&PEmpresa, &cmdComando, &qryRegmov})
        d->setConnection(&conexao);
    PEmpresa.close();
    // one value of one row: read by the statement alone, without the fields of an open dataset
    const db::Result linha = conexao.session().execute(conexao, PEmpresa.sqlText(), {}, PEmpresa.commandTimeout());
    const int revisao = linha.rows.empty() || linha.rows.front().isEmpty() ? 0 : linha.rows.front().front().toInt();
    if (revisao >= 1 && revisao <= 9043)
        return;

    QString pasta = PastaDoArquivo;
    if (pasta.isEmpty()) {
        pasta = QCoreApplication::applicationDirPath();
        if (pasta.isEmpty())
            throw EErro(QStringLiteral("Erro ao tentar obter nome da pasta com o arquivo executável"));
    }
    const std::vector<Comando> comandos = lerComandos(QDir(pasta).filePath(QStringLiteral("dbupd.db")), revisao);
    operador_ = ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    registroPendente_.clear();
    adiarRegistro_ = true;

    // The progress window opens once the run has lasted a moment: an update of a few commands
    // is over before a window could be read, and showing one costs more than its batches.
    std::optional<TEvolucao> evolucao;
    QElapsedTimer relogio;
    relogio.start();
    bool cancelado = false;
    const auto mostrar = [&](size_t feitos) {
        if (evolucao || relogio.elapsed() < kEsperaDaEvolucaoMs)
            return;
        evolucao.emplace();
        // Lives on this stack: closing must not free it.
        evolucao->LiberarAoFechar = false;
        evolucao->setWindowTitle(QStringLiteral("Atualização do banco de dados"));
        evolucao->Iniciar();
        evolucao->Preparar(100, int(comandos.size()), 1);
        evolucao->pgbEvolucao->setValue(int(qMin<qint64>(evolucao->pgbEvolucao->maximum(), qint64(feitos) * evolucao->Incremento)));
        evolucao->PedidoDeCancelamento = cancelado;
    };
    // A revision goes in whole or not at all: an error or a cancel undoes the open one.
    struct Fechar {
        std::optional<TEvolucao> &e;
        db::Connection &c;
        TDbUpd &u;
        ~Fechar()
        {
            // what waits belongs to the revision undone below
            u.adiarRegistro_ = false;
            u.registroPendente_.clear();
            if (c.inTransaction()) {
                try {
                    c.rollback();
                } catch (...) {
                    // the error that brought us here is the one reported
                }
            }
            if (e)
                e->Terminar(false);
        }
    } fechar{evolucao, conexao, *this};

    bool algumLido = false;
    std::optional<int> revisaoAberta;
    size_t feitos = 0;
    for (const Comando &comando : comandos) {
        if (CancelamentoPedido && CancelamentoPedido())
            cancelado = true;
        mostrar(feitos++);
        if (evolucao) {
            evolucao->PedidoDeCancelamento = evolucao->PedidoDeCancelamento || cancelado;
            evolucao->AvancarItem();
            cancelado = evolucao->PedidoDeCancelamento;
        } else if (cancelado) {
            // as the window's bar does when a cancel is pending
            throw EAbort();
        }
        const QList<QStringView> linhas = Linhas(comando.texto);
        if (linhas.size() < 2)
            throw EErro(QStringLiteral("Comando da revisão %1, sequência %2 não tem descrição e cabeçalho")
                            .arg(comando.revisao)
                            .arg(comando.sequencia));
        const QString descricao = linhas[0].toString();
        if (evolucao) {
            evolucao->DefinirFase(QStringLiteral("Executando atualização ") + descricao + QStringLiteral("..."));
            if (evolucao->PedidoDeCancelamento)
                return;
        }
        if (revisaoAberta != comando.revisao) {
            if (conexao.inTransaction()) {
                gravarRegistro();
                conexao.commit();
            }
            conexao.beginTransaction();
            revisaoAberta = comando.revisao;
        }
        if (ComandoAplicavel(linhas[1].toString())) {
            QString lote;
            int numero = 0;
            for (const QStringView linha : linhas) {
                if (const int vezes = SeparadorDeLote(linha)) {
                    ++numero;
                    for (int i = 0; i < vezes; ++i)
                        ExecutarLote(lote, descricao, comando.revisao, comando.sequencia, numero);
                    lote.clear();
                    continue;
                }
                lote += linha;
                lote += u'\n';
            }
            if (!lote.trimmed().isEmpty())
                ExecutarLote(lote, descricao, comando.revisao, comando.sequencia, ++numero);
        }
        algumLido = true;
    }
    gravarRegistro();
    if (algumLido) {
        // PEMPRESA has one row and no key of its own: one statement writes it, with the last
        // revision's work.
        cmdComando.setSql(QStringLiteral("update pempresa set RevisaoDoBD = %1").arg(ObterRevisaoDoDicionario()));
        cmdComando.execSQL();
    }
    if (conexao.inTransaction())
        conexao.commit();
}

void RegistrarAtualizacaoDoBanco()
{
    GanchosConexao().atualizarBanco = [](TModuloDados &modulo, db::Connection &conexao) {
        TDbUpd atualizacao(&modulo);
        atualizacao.Executar(conexao);
    };
}
