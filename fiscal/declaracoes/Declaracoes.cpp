#include "fiscal/declaracoes/Declaracoes.h"

#include "platform/db/Field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

namespace fiscal {

TRelatorioDeDeclaracao::TRelatorioDeDeclaracao(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                                               std::unique_ptr<TSolicitante> solicitante, bool comPeriodo, bool comFolhas)
    : TLivroFiscal(dono, nome, titulo, campos, std::move(solicitante), comPeriodo)
{
    if (comFolhas)
        return;
    // no sheets to number: the frame's box and its caption stay out of sight
    edtPagIni->hide();
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtPagIni)
            l->hide();
}

void TRelatorioDeDeclaracao::AdicionarNaPagina(const QString &rotulo, QWidget *controle)
{
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    if (!rotulo.isEmpty()) {
        auto *r = new QLabel(rotulo, pgnOpcoes);
        r->setBuddy(controle);
        if (grade)
            grade->addWidget(r, ProximaLinha(), 0);
        AvancarLinha(1);
    }
    if (grade)
        grade->addWidget(controle, ProximaLinha(), 0);
    AvancarLinha(1);
}

std::vector<TLinhaDoLivro> LinhasDoConjunto(db::Dataset &q)
{
    std::vector<TLinhaDoLivro> linhas;
    if (!q.isActive())
        q.open();
    QStringList colunas;
    for (int i = 0; i < q.fieldCount(); ++i)
        colunas << q.field(i).fieldName();
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDoLivro l;
        l.Colunas = colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            l.Valores << q.field(i).value();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void AcrescentarColuna(std::vector<TLinhaDoLivro> &linhas, const QString &coluna, const std::function<QVariant(size_t)> &valor)
{
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QVariant v = valor(i);
        const qsizetype k = linhas[i].Colunas.indexOf(coluna);
        if (k >= 0) {
            linhas[i].Valores[k] = v;
        } else {
            linhas[i].Colunas << coluna;
            linhas[i].Valores << v;
        }
    }
}

double Numero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

void SomarPorGrupo(std::vector<TLinhaDoLivro> &linhas, const std::function<QString(const TLinhaDoLivro &)> &chave, const QString &coluna,
                   const QString &soma)
{
    std::vector<double> somas(linhas.size());
    size_t inicio = 0;
    while (inicio < linhas.size()) {
        const QString k = chave(linhas[inicio]);
        size_t fim = inicio;
        double total = 0;
        while (fim < linhas.size() && chave(linhas[fim]) == k)
            total += Numero(linhas[fim++].Valor(coluna));
        // cents, so a footer's sum is the sum of what its lines print
        total = std::round(total * 100) / 100;
        for (size_t i = inicio; i < fim; ++i)
            somas[i] = total;
        inicio = fim;
    }
    AcrescentarColuna(linhas, soma, [&somas](size_t i) { return somas[i]; });
}

QString MascaraDeCNPJ(const QString &t)
{
    return t.mid(0, 2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
}

QString CNPJPontuadoDaFilial(const QString &cgc, const QString &estab)
{
    QString digitos;
    for (QChar c : cgc)
        if (c.isDigit())
            digitos += c;
    digitos = digitos.left(8);
    return digitos.mid(0, 2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/' + estab.mid(0, 4) + u'-' + estab.mid(4, 2);
}

QString MesPorExtenso(const QDate &data)
{
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (!data.isValid())
        return {};
    return QString::fromUtf8(meses[data.month() - 1]) + QStringLiteral(" de ") + QString::number(data.year());
}

}
