/*
 * Builds and formats service order codes, draws their numbers from a counter table, and turns a
 * measured value into a class and a colour. GerarCodigoOS ties the code part together: it settles
 * year, place and kind, moves the ContadorOS row on, and has MontarCodigoOS write the text until a
 * code not yet in OSINTERNASM comes out. That path must run inside the caller's transaction, since
 * the counter row's lock is what keeps two workstations from drawing the same number. The
 * measurement part reads one row of bounds, classifies the value against it, and maps the class to
 * an integer colour that CorDaTela splits for Qt.
 */
#include "fleet/os/OrdemDeServico.h"
#include "fleet/os/AcessoDaOS_p.h"

#include "Repositorio/core/Excecoes.h"

using namespace os_detalhe;

namespace {

// Red sits in the lowest byte: 65535 is 0x00FFFF, so red and green full, and 16711680 is 0xFF0000,
// blue alone.
constexpr int kVermelho = 255, kAmarelo = 65535, kVerde = 32768, kPreto = 0, kAzul = 16711680, kOliva = 32896,
              kMarrom = 128;

bool NumeroPositivo(const QString &texto)
{
    bool ok = false;
    const long long n = texto.toLongLong(&ok);
    return ok && n >= 1;
}

// A null column becomes an absent bound rather than 0, because 0 is a valid limit and would change
// the class.
std::optional<double> Limite(const Linha &l, const char *coluna)
{
    const QVariant v = os_detalhe::Campo(l, coluna);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

}

// Everything but "A", an empty text included, reads as Manual; the three functions below fall back
// to their second text in the same way.
QString DescricaoDoTipoOS(const QString &tipoOS)
{
    return tipoOS.trimmed() == u"A" ? QStringLiteral("Automática") : QStringLiteral("Manual");
}

QString DescricaoDoTipoSV(const QString &tipoSV)
{
    return tipoSV.trimmed() == u"C" ? QStringLiteral("Corretiva") : QStringLiteral("Preventiva");
}

QString DescricaoDoStatusDoItem(const QString &status)
{
    return status.trimmed() == u"R" ? QStringLiteral("Realizado") : QStringLiteral("Pendente");
}

QString DescricaoDoTipoDoItem(const QString &tipo)
{
    return tipo.trimmed() == u"P" ? QStringLiteral("Plano") : QStringLiteral("Corretivo");
}

QString LocalDoCodigoOS(const QString &local)
{
    QString l = local.trimmed();
    // The test is repeated on the padded text, but the outcome holds: 7 becomes 07, still a
    // number, then 007; 0 is not positive and becomes XX0. Longer places are not cut.
    while (l.size() < 3)
        l.prepend(NumeroPositivo(l) ? u'0' : u'X');
    return l;
}

int LarguraDoNumeroOS(int ano) { return ano <= 2023 ? 4 : 5; }

QString MontarCodigoOS(int ano, const QString &local, int numero, const QString &tipoSV)
{
    const int largura = LarguraDoNumeroOS(ano);
    // The limit is the largest number that fits the width, so every code of a year keeps the same
    // length and sorts by number as text.
    const int limite = largura == 4 ? 9999 : 99999;
    if (numero < 1 || numero > limite)
        throw EErro(QStringLiteral("Não há mais números de OS para o ano %1, o local %2 e o tipo %3: o limite é %4")
                        .arg(ano)
                        .arg(local, tipoSV)
                        .arg(limite));
    return QStringLiteral("%1%2%3%4").arg(ano, 4, 10, QLatin1Char('0')).arg(local).arg(numero, largura, 10, QLatin1Char('0')).arg(tipoSV);
}

QString FormatarCodigoOS(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.size() != 12 && c.size() != 13)
        return codigo;
    // Year, place and kind take 4 + 3 + 1 = 8 characters; the rest is the number, 4 digits of 12
    // or 5 of 13.
    const int largura = c.size() - 8;
    return QStringList{c.left(4), c.mid(4, 3), c.mid(7, largura), c.right(1)}.join(u'-');
}

// An empty result is not an error here: GerarCodigoOS pads it, and the code then carries XXX as
// its place.
QString ObterLocalDaOS(db::Connection &conexao, const QString &equipamento, const QString &tipoSV)
{
    if (tipoSV.trimmed() == u"P")
        return Valor(conexao,
                     QStringLiteral("select top 1 o.LOCAL from EQUIPSM e inner join Veículo v on v.Veículo = e.Veículo "
                                    "inner join LOCAL lv on lv.LOCAL = v.Local inner join LOCAL o on o.FILIAL = lv.FILIAL "
                                    "where e.PREFIXO = :E and o.eOficina = 'S' order by o.LOCAL"),
                     {{"E", equipamento}})
            .toString()
            .trimmed();
    return Valor(conexao, QStringLiteral("select v.Local from EQUIPSM e inner join Veículo v on v.Veículo = e.Veículo where e.PREFIXO = :E"),
                 {{"E", equipamento}})
        .toString()
        .trimmed();
}

QString GerarCodigoOS(db::Connection &conexao, const QString &equipamento, const QDateTime &data, const QString &tipoSV,
                      const QString &local)
{
    // Without a valid request date the current year decides both the counter row and the number's
    // width.
    const int ano = (data.isValid() ? data.date() : QDate::currentDate()).year();
    const QString lugar = LocalDoCodigoOS(local.trimmed().isEmpty() ? ObterLocalDaOS(conexao, equipamento, tipoSV) : local);
    const QString tipo = tipoSV.trimmed().left(1);
    const int largura = LarguraDoNumeroOS(ano);
    // The counter row is written first: its lock holds the number until this transaction ends.
    const Valores chave{{"A", ano}, {"L", lugar}, {"T", tipo}};
    int ultimo = 0;
    if (Executar(conexao, QStringLiteral("update ContadorOS set Ultimo = Ultimo + 1 where Ano = :A and Local = :L and TipoSV = :T"), chave)
        == 0) {
        // the first order of these since the counter exists: after the codes already there
        const QString padrao = QStringLiteral("%1%2%3%4").arg(ano).arg(lugar).arg(QString(largura, u'_')).arg(tipo);
        const QString maior = Valor(conexao, QStringLiteral("select max(CODOS) from OSINTERNASM where CODOS like :P"), {{"P", padrao}})
                                  .toString()
                                  .trimmed();
        // The pattern's underscores stand for one character each. With 2023OF10041P as the
        // greatest code, positions 7 to 10 give 41 and the counter starts at 42; with no code it
        // starts at 1.
        const int ultimoCodigo = maior.size() == 8 + largura ? maior.mid(7, largura).toInt() : 0;
        Executar(conexao, QStringLiteral("insert into ContadorOS (Ano, Local, TipoSV, Ultimo) values (:A, :L, :T, :U)"),
                 {{"A", ano}, {"L", lugar}, {"T", tipo}, {"U", ultimoCodigo + 1}});
    }
    // Ends with a free code or with the EErro of MontarCodigoOS once the number passes the width.
    // Each taken code moves the counter on, so the next order does not meet it again.
    for (;;) {
        ultimo = Valor(conexao, QStringLiteral("select Ultimo from ContadorOS where Ano = :A and Local = :L and TipoSV = :T"), chave).toInt();
        const QString codigo = MontarCodigoOS(ano, lugar, ultimo, tipo);
        // a code typed by hand may hold this number already
        if (Valor(conexao, QStringLiteral("select count(*) from OSINTERNASM where CODOS = :C"), {{"C", codigo}}).toInt() == 0)
            return codigo;
        Executar(conexao, QStringLiteral("update ContadorOS set Ultimo = Ultimo + 1 where Ano = :A and Local = :L and TipoSV = :T"), chave);
    }
}

// Bounds are tested from the lowest up, and classe keeps the band reached so far for when the
// upper bounds are absent. With bounds 10, 20, 30 and 40: 5 gives 1, 15 gives 2, 20 and 30 give 3,
// 40 gives 4 and 41 gives 5.
int ClassificarMedicao(double valor, const TFaixaDeMedicao &faixa)
{
    if (!faixa.existe)
        return -1;
    int classe = 0;
    if (faixa.limiteInf) {
        if (valor < *faixa.limiteInf)
            return 1;
        classe = 2;
    }
    if (faixa.normalInf) {
        if (valor < *faixa.normalInf)
            return 2;
        classe = 3;
    }
    if (faixa.normalSup) {
        if (valor <= *faixa.normalSup)
            return 3;
        classe = 4;
    }
    if (!faixa.limiteSup)
        return classe;
    return valor <= *faixa.limiteSup ? 4 : 5;
}

TFaixaDeMedicao LerFaixaDeMedicao(db::Connection &conexao, const QString &modelo, const QString &compartimento, const QString &servico)
{
    const QList<Linha> l = Ler(conexao,
                               QStringLiteral("select LIMITE_INF, FX_NORMAL_INF, FX_NORMAL_SUP, LIMITE_SUP from FaixaMedSv "
                                              "where Modelo = :M and Compartimento = :C and Serviço = :S"),
                               {{"M", modelo}, {"C", compartimento}, {"S", servico}});
    // The empty result has existe false, which classifies as -1 and is coloured black.
    if (l.isEmpty())
        return {};
    return {true, Limite(l.front(), "LIMITE_INF"), Limite(l.front(), "FX_NORMAL_INF"), Limite(l.front(), "FX_NORMAL_SUP"),
            Limite(l.front(), "LIMITE_SUP")};
}

int ClassificarMedicao(db::Connection &conexao, double valor, const QString &modelo, const QString &compartimento, const QString &servico)
{
    return ClassificarMedicao(valor, LerFaixaDeMedicao(conexao, modelo, compartimento, servico));
}

int ObterCorDaClassificacao(int classe, int corPadrao)
{
    switch (classe) {
    case 0:
        return corPadrao;
    case 1:
    case 5:
        return kVermelho;
    case 2:
    case 4:
        return kAmarelo;
    case 3:
        return kVerde;
    default:
        return kPreto;
    }
}

int ObterCorPorNome(const QString &nome, int corPadrao)
{
    const QString n = nome.trimmed().toUpper();
    if (n == u"VERDE")
        return kVerde;
    if (n == u"VERMELHO")
        return kVermelho;
    if (n == u"AMARELO")
        return kAmarelo;
    if (n == u"AZUL")
        return kAzul;
    if (n == u"VERDE-AMARELO")
        return kOliva;
    if (n == u"VERMELHO-AMARELO")
        return kMarrom;
    return corPadrao;
}

// Qt wants red, green and blue apart: 32896 is 0x008080, so red 128, green 128 and blue 0.
QColor CorDaTela(int cor) { return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }
