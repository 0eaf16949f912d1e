#include "dbtools/StatusDoBanco.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace {
bool Conectado()
{
    return ModuloDados && ModuloDados->EmpresaAdm.isConnected();
}

void Abrir(db::Dataset &dataset, const QString &sql)
{
    dataset.close();
    dataset.setConnection(&ModuloDados->EmpresaAdm);
    dataset.setLockType(db::LockType::ReadOnly);
    dataset.setSql(sql);
    dataset.open();
}

QString ErroAoAbrir(const QString &tabela, const std::exception &e)
{
    return QStringLiteral("*** Erro ao abrir '") + tabela + QStringLiteral("': ") + MensagemDaExcecao(e) + QStringLiteral(" ***");
}

// Hours of the day only: an analysis of a day or more wraps, as the listing always showed it.
QString Duracao(const QDateTime &inicio, const QDateTime &final)
{
    qint64 segundos = (inicio.isValid() && final.isValid()) ? inicio.secsTo(final) : 0;
    segundos = ((segundos % 86400) + 86400) % 86400;
    return QTime(0, 0).addSecs(int(segundos)).toString(QStringLiteral("hh:mm:ss"));
}
}

bool ListarStatusDoBancoDeDados(QStringList &linhas, bool curto)
{
    if (!Conectado())
        return true;
    db::Dataset consulta(QStringLiteral("qryStatusBD"));
    QString revisao = QStringLiteral("Revisão do banco de dados: ");
    try {
        Abrir(consulta, QStringLiteral("select RevisaoDoBD from PEMPRESA(NOLOCK)"));
        const QString valor = consulta.isEmpty() ? QString() : consulta.field(0).asString();
        revisao += valor.trimmed().isEmpty() ? QStringLiteral("INCONSISTENTE") : valor;
    } catch (const std::exception &e) {
        linhas.append(revisao + ErroAoAbrir(QStringLiteral("PEMPRESA"), e));
        return false;
    }
    try {
        Abrir(consulta, QStringLiteral("select * from StatusBD(NOLOCK)"));
    } catch (const std::exception &e) {
        linhas.append(ErroAoAbrir(QStringLiteral("StatusBD"), e));
        return false;
    }
    if (consulta.isEmpty()) {
        linhas.append(QStringLiteral("*** Sem informação sobre o banco de dados ***"));
        return false;
    }
    auto campo = [&](const char *nome) -> db::Field & { return consulta.fieldByName(QString::fromUtf8(nome)); };
    linhas.append(QStringLiteral("[Analisar]"));
    linhas.append(campo("Status").asString());
    if (!campo("Hora da liberação").isNull())
        linhas.append(QStringLiteral("Liberado por ") + campo("Liberado por").asString() + QStringLiteral(" em ") +
                      campo("Hora da liberação").asString());
    if (const db::Field *validacao = consulta.findField(QStringLiteral("Hora da validação")); validacao && !validacao->isNull())
        linhas.append(QStringLiteral("Validado por ") + campo("Validado por").asString() + QStringLiteral(" em ") +
                      validacao->asString());
    linhas.append(QStringLiteral("Início=") + campo("Inicio").asString());
    linhas.append(QStringLiteral("Final=") + campo("Final").asString());
    linhas.append(QStringLiteral("Duração=") + Duracao(campo("Inicio").asDateTime(), campo("Final").asDateTime()));
    linhas.append(QStringLiteral("Operador=") + campo("Operador").asString());
    linhas.append(revisao);
    linhas.append(QString());
    if (!campo("Erros").isNull())
        linhas.append(campo("Erros").asString());
    if (curto)
        return true;
    linhas.append(QStringLiteral("Parâmetros utilizados:"));
    linhas.append(campo("Parâmetros").asString());
    if (campo("Procedimentos").isNull()) {
        linhas.append(QStringLiteral("Não há Procedimentos internos"));
    } else {
        linhas.append(QStringLiteral("Procedimentos internos:"));
        linhas.append(campo("Procedimentos").asString());
    }
    return true;
}

void ListarCamposDoDataSet(QStringList &linhas, db::Dataset &dataset)
{
    QStringList textos;
    for (dataset.first(); !dataset.eof(); dataset.next())
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            const db::Field &f = dataset.field(i);
            if (f.fieldName().compare(QStringLiteral("Script"), Qt::CaseInsensitive) == 0)
                continue;
            textos.append(f.fieldName() + (f.dataType() == db::FieldType::Blob ? QStringLiteral("=<Blob>") : u'=' + f.text()));
        }
    std::stable_sort(textos.begin(), textos.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    linhas.append(textos.join(QStringLiteral("\r\n")));
}

void ListarParametrosDaTabela(QStringList &linhas, db::Dataset &dataset, const QString &tabela)
{
    Abrir(dataset, QStringLiteral("select * from ") + tabela + QStringLiteral("(NOLOCK)"));
    if (dataset.isEmpty()) {
        linhas.append(QStringLiteral("*** Tabela '") + tabela + QStringLiteral("' está vazia ***"));
    } else {
        QString cabecalho = QStringLiteral("Parâmetros de ") + tabela + u':';
        if (dataset.recordCount() >= 2)
            cabecalho += QStringLiteral(" *** Tabela contém mais de um registro ***");
        linhas.append(cabecalho);
        ListarCamposDoDataSet(linhas, dataset);
    }
    dataset.close();
}

void ListarTabelasDeParametros(QStringList &linhas)
{
    if (!Conectado())
        return;
    db::Dataset consulta(QStringLiteral("qryParametros"));
    for (const char *tabela : {"PEMPRESA", "PARFN", "PARFROTA", "PARHIS"}) {
        try {
            ListarParametrosDaTabela(linhas, consulta, QString::fromLatin1(tabela));
        } catch (const std::exception &e) {
            consulta.close();
            linhas.append(ErroAoAbrir(QString::fromLatin1(tabela), e));
        }
    }
}

void RegistrarStatusDoBanco()
{
    GanchosLog().listarStatusDoBancoDeDados = ListarStatusDoBancoDeDados;
    GanchosLog().listarTabelasDeParametros = ListarTabelasDeParametros;
}
