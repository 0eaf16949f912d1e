/*
 * Builds the month's listing lines from the service notes of both origins, narrows them by an SQL
 * condition and sums them. ListagemReinf makes the lines in memory; FiltrarListagem copies them to
 * a temporary table so that the database evaluates the condition, then picks the kept ones from
 * the same vector by index; TotaisDaOrigem adds up whichever vector it gets. They share one rule:
 * ValorBruto holds a document's total on one of its lines and 0 on the others.
 */
#include "Reinf/listagem/ListagemReinf.h"

#include "Reinf/eventos/Servicos.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <set>

namespace reinf {

// Lines come out by origin, participant and note, services rendered before services taken. The
// report opens a group when its key changes, so this order keeps each group in one piece. A note
// without services yields no line.
std::vector<LinhaDaListagem> ListagemReinf(db::Connection &conexao, const QString &matriz, const QDate &mes)
{
    std::vector<LinhaDaListagem> r;
    const struct {
        LadoDosServicos Lado;
        const char *Origem;
    } lados[] = {{LadoDosServicos::Prestados, "Serviços Prestados - Evento R2020"}, {LadoDosServicos::Tomados, "Serviços Tomados - Evento R2010"}};
    for (const auto &l : lados)
        for (const ParticipanteDosServicos &p : ParticipantesDoMes(conexao, l.Lado, matriz, mes))
            for (const NotaDeServico &n : p.Notas) {
                // A note of 1000 with two service types gives ValorBruto 1000 and 0, and
                // TotalDoDocumento 1000 on both.
                bool primeira = true;
                for (const ServicoDaNota &s : n.Servicos) {
                    LinhaDaListagem x;
                    x.Origem = QString::fromUtf8(l.Origem);
                    x.CNPJ = p.Inscricao;
                    x.Nome = p.Nome;
                    x.Documento = n.Codigo;
                    x.Numero = n.Numero;
                    x.Serie = n.Serie;
                    x.Emissao = QDate::fromString(n.Emissao, QStringLiteral("yyyy-MM-dd"));
                    // a document of two service types is one document: its total counts once
                    x.ValorBruto = primeira ? n.Total : 0;
                    x.TotalDoDocumento = n.Total;
                    x.Servico = s.TipoDeServico;
                    x.Descricao = s.Descricao;
                    x.Base = s.Base;
                    x.Retencao = s.Retido;
                    x.Numint = n.Numint;
                    primeira = false;
                    r.push_back(x);
                }
            }
    return r;
}

namespace {

// Same order as ValoresDaLinhaDaListagem: the insert binds by position, so a column moved here
// alone would receive another column's values.
const ColunaDaListagem kColunasDaListagem[] = {
    {"Origem", db::FieldType::String},        {"CNPJ", db::FieldType::String},          {"Nome", db::FieldType::String},
    {"Documento", db::FieldType::String},     {"Número", db::FieldType::String},        {"Série", db::FieldType::String},
    {"Emissão", db::FieldType::DateTime},     {"Valor Bruto", db::FieldType::Float},    {"Serviço", db::FieldType::String},
    {"Descrição", db::FieldType::String},     {"Base retenção", db::FieldType::Float},  {"Valor Retenção", db::FieldType::Float},
};

// "Valor Bruto" takes the document's total, not ValorBruto: a condition asking for more than 500
// must keep both lines of a note of 1000, and the second has ValorBruto 0.
QVariantList ValoresDaLinhaDaListagem(const LinhaDaListagem &l)
{
    return {l.Origem, l.CNPJ,     l.Nome,      l.Documento, l.Numero, l.Serie, QVariant(l.Emissao.startOfDay()), l.TotalDoDocumento,
            l.Servico, l.Descricao, l.Base, l.Retencao};
}

void ExecutarNaListagem(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
}

}

std::span<const ColunaDaListagem> ColunasDaListagem() { return kColunasDaListagem; }

std::vector<LinhaDaListagem> FiltrarListagem(db::Connection &conexao, const std::vector<LinhaDaListagem> &linhas, const QString &condicao,
                                             const QList<QPair<QString, QVariant>> &valores)
{
    if (condicao.trimmed().isEmpty())
        return linhas;
    // the lines computed, in a work table of the twelve columns the condition names
    QStringList colunas, definicoes, marcas;
    for (const ColunaDaListagem &c : kColunasDaListagem) {
        const QString nome = u'[' + QString::fromUtf8(c.Nome) + u']';
        colunas << nome;
        definicoes << nome + (c.Tipo == db::FieldType::Float ? QStringLiteral(" float") : c.Tipo == db::FieldType::DateTime ? QStringLiteral(" datetime")
                                                                                                                       : QStringLiteral(" varchar(250)"));
        // The size is read before the append, so the markers run from :P0 to :P11, after :Linha.
        marcas << QStringLiteral(":P%1").arg(marcas.size());
    }
    {
        db::Dataset existe;
        existe.setConnection(&conexao);
        // A temporary table lasts as long as its database session: a second filter on the same
        // connection finds it, and creating it again would fail.
        existe.setSql(QStringLiteral("select object_id('tempdb..#LinhasDaListagemReinf')"));
        existe.open();
        if (existe.isEmpty() || existe.field(0).isNull())
            conexao.execute(QStringLiteral("create table #LinhasDaListagemReinf (Linha int, %1)").arg(definicoes.join(QStringLiteral(", "))));
    }
    // Empties the table on every way out, a failing condition included. The error is swallowed
    // because an exception leaving a destructor would end the program.
    struct Limpar {
        db::Connection &c;
        ~Limpar()
        {
            try {
                c.execute(QStringLiteral("delete from #LinhasDaListagemReinf"));
            } catch (...) {
            }
        }
    } limpar{conexao};
    // Rows left by a cleaning that failed would repeat the Linha numbers inserted below.
    conexao.execute(QStringLiteral("delete from #LinhasDaListagemReinf"));
    const QString insercao =
        QStringLiteral("insert into #LinhasDaListagemReinf (Linha, %1) values (:Linha, %2)").arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    for (size_t i = 0; i < linhas.size(); ++i)
        ExecutarNaListagem(conexao, insercao, QVariantList{int(i)} + ValoresDaLinhaDaListagem(linhas[i]));

    db::Dataset mantidas;
    mantidas.setConnection(&conexao);
    mantidas.setLockType(db::LockType::ReadOnly);
    // Linha is the index in `linhas`; ordering by it restores the order that the report's groups
    // depend on.
    mantidas.setSql(QStringLiteral("select Linha from #LinhasDaListagemReinf where (%1) order by Linha").arg(condicao));
    for (const auto &[nome, valor] : valores)
        mantidas.paramByName(nome).setValue(valor);
    mantidas.open();
    std::vector<LinhaDaListagem> r;
    // Numint is unique only within its origin, hence the pair. If the filter drops the first line
    // of a note of 1000 and keeps the second, that one goes from 0 to 1000.
    std::set<std::pair<QString, qint64>> somados;
    for (; !mantidas.eof(); mantidas.next()) {
        LinhaDaListagem l = linhas.at(size_t(mantidas.field(0).asInteger()));
        // a document's total once, on the first of its lines the filter keeps
        l.ValorBruto = somados.insert({l.Origem, l.Numint}).second ? l.TotalDoDocumento : 0;
        r.push_back(l);
    }
    return r;
}

// Sums ValorBruto, so a note of 1000 on two lines adds 1000, not 2000. No matching line gives
// zeros.
TotaisDaListagem TotaisDaOrigem(const std::vector<LinhaDaListagem> &linhas, const QString &origem, const QString &cnpj)
{
    TotaisDaListagem t;
    for (const LinhaDaListagem &l : linhas)
        if (l.Origem == origem && (cnpj.isEmpty() || l.CNPJ == cnpj)) {
            t.ValorBruto += l.ValorBruto;
            t.Base += l.Base;
            t.Retencao += l.Retencao;
        }
    return t;
}

}
