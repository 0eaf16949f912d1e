// The change log's rows made into events without a database: the log time read from either
// engine's form, one operator's rows of one second on one row as one event, and each field's
// value after it from the next change or the row as it stands.
#include "Repositorio/forms/edicao/HistoricoDoRegistro.h"

#include <gtest/gtest.h>

namespace historico_do_registro_teste {

TEST(HistoricoDoRegistro, OSegundoDoRegistro)
{
    const qint64 esperado = (QDate(2026, 3, 2).toJulianDay() - QDate(2000, 1, 1).toJulianDay()) * 86400 + 10 * 3600 + 5 * 60 + 7;
    const struct {
        QVariant valor;
        qint64 segundo;
    } casos[] = {
        {QStringLiteral("2026-03-02 10:05:07"), esperado},
        {QStringLiteral("2026-03-02T10:05:07.900"), esperado},
        {QDateTime(QDate(2026, 3, 2), QTime(10, 5, 7, 900)), esperado},
        {QStringLiteral("2026-03-02"), esperado - (10 * 3600 + 5 * 60 + 7)},
        {QStringLiteral("2000-01-01 00:00:00"), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(registro::Segundo(c.valor), c.segundo) << c.valor.toString().toStdString();
}

TEST(HistoricoDoRegistro, OsEventos)
{
    const qint64 s = registro::Segundo(QStringLiteral("2026-03-02 10:00:00"));
    const auto linha = [](qint64 id, qint64 segundo, const char *operador, const char *operacao, qint64 chave, const char *campo,
                          const QVariant &valor) {
        registro::TLinha l;
        l.Id = id;
        l.Segundo = segundo;
        l.Operador = QString::fromLatin1(operador);
        l.Operacao = QString::fromLatin1(operacao);
        l.IdTabela = chave;
        l.Campo = QString::fromLatin1(campo);
        l.Valor = valor;
        return l;
    };
    // given out of order: the insertion, two fields of one change, another operator's change in
    // the same second, and a later change of the first field
    std::vector<registro::TLinha> linhas = {
        linha(5, s + 60, "ana", "U", 1, "QTDE", QStringLiteral("2.0")), linha(1, s, "ana", "I", 1, "QTDE", QStringLiteral("1")),
        linha(2, s + 30, "ana", "U", 1, "QTDE", QStringLiteral("1")),   linha(3, s + 30, "ana", "U", 1, "OBS", QStringLiteral("x")),
        linha(4, s + 30, "bia", "U", 1, "COR", QStringLiteral("7")),
    };
    const std::map<QString, QVariant> atual = {{QStringLiteral("QTDE"), 3}, {QStringLiteral("OBS"), QStringLiteral("y")}};
    const auto eventos = registro::Eventos(linhas, [&atual](int, qint64 id) { return id == 1 ? &atual : nullptr; });
    ASSERT_EQ(eventos.size(), 4u);
    EXPECT_EQ(eventos[0].Operacao, QString::fromUtf8("Inclusão"));
    EXPECT_EQ(eventos[0].Data, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ASSERT_EQ(eventos[0].Campos.size(), 1u);
    EXPECT_TRUE(eventos[0].Campos[0].ValorAnterior.isEmpty());
    EXPECT_EQ(eventos[0].Campos[0].ValorNovo, QStringLiteral("1"));
    // one operator's two fields in one second are one event; the other operator's its own
    EXPECT_EQ(eventos[1].Operador, QStringLiteral("ana"));
    ASSERT_EQ(eventos[1].Campos.size(), 2u);
    EXPECT_EQ(eventos[1].Data, QDateTime(QDate(2026, 3, 2), QTime(10, 0, 30)));
    EXPECT_EQ(eventos[1].Campos[0].ValorNovo, QStringLiteral("2"));
    EXPECT_EQ(eventos[1].Campos[1].ValorNovo, QStringLiteral("y"));
    EXPECT_EQ(eventos[2].Operador, QStringLiteral("bia"));
    EXPECT_EQ(eventos[3].Campos[0].ValorAnterior, QStringLiteral("2"));
    EXPECT_EQ(eventos[3].Campos[0].ValorNovo, QStringLiteral("3"));
}

TEST(HistoricoDoRegistro, AArvoreAbreCadaEvento)
{
    TArvoreDoRegistro arvore(nullptr, {QStringLiteral("Data")}, {QStringLiteral("Campo"), QStringLiteral("Valor novo")});
    int leituras = 0;
    QTreeWidgetItem *evento = arvore.AdicionarEvento({QStringLiteral("02/03/2026 10:00:00")}, [&leituras] {
        ++leituras;
        return std::vector<QStringList>{{QStringLiteral("QTDE"), QString::number(leituras)}};
    });
    EXPECT_EQ(leituras, 0);
    EXPECT_EQ(arvore.DetalheDe(evento), nullptr);
    evento->setExpanded(true);
    ASSERT_NE(arvore.DetalheDe(evento), nullptr);
    EXPECT_EQ(arvore.DetalheDe(evento)->topLevelItem(0)->text(1), QStringLiteral("1"));
    evento->setExpanded(false);
    evento->setExpanded(true);
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(evento->childCount(), 1);
    EXPECT_EQ(arvore.DetalheDe(evento)->topLevelItem(0)->text(1), QStringLiteral("2"));
}

}
