/*
 * Turns parameter lists from one text form into another and keeps no state between calls.
 * MontarListaDoModelo makes a list from a template and the typed texts, LinhaDaLista drops the
 * names to leave a row, and JuntarLinhasDeParametros folds rows into one nested value.
 * ListaDaLinha goes back, finding the names again by position. The functions that change a list
 * decode it into entries, work on those and encode the result.
 */
#include "Repositorio/custom/ListaDeParametros.h"

#include "Repositorio/core/Texto.h"

namespace {

const QString MarcaReadOnly = QStringLiteral("<ReadOnly>");
const QString MarcaEntidade = QStringLiteral("<Entidade>");
const QString MarcaLista = QStringLiteral("<Lista de ");
const QString MarcaObrigatorio = QStringLiteral("<Obrigatorio>");
const QString MarcaNome = QStringLiteral("<Nome>");

// Blanks and control characters off both ends, as the stored texts were always trimmed.
QString aparado(const QString &texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Cuts at the first '=', so "A=b=c" gives the name A and the value "b=c". An entry without '=' is
// all name, with an empty value.
void separar(const QString &entrada, QString &nome, QString &valor)
{
    const qsizetype igual = entrada.indexOf(u'=');
    nome = igual < 0 ? entrada : entrada.left(igual);
    valor = igual < 0 ? QString() : entrada.mid(igual + 1);
}

// With duplicate names the first entry wins; -1 means there is none.
qsizetype indiceDoNome(const QStringList &entradas, const QString &nome)
{
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        QString n, v;
        separar(entradas[i], n, v);
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}

TMarcadores LerMarcadores(const QString &marcador)
{
    TMarcadores m;
    m.SomenteLeitura = marcador.contains(MarcaReadOnly);
    m.Entidade = marcador.contains(MarcaEntidade);
    m.Nome = marcador.contains(MarcaNome);
    m.Obrigatorio = m.Nome || marcador.contains(MarcaObrigatorio);
    // For "<Lista de Itens>", 16 characters less the 10 of the prefix and the closing '>' leave
    // the 5 of "Itens".
    if (marcador.startsWith(MarcaLista) && marcador.endsWith(u'>'))
        m.Lista = marcador.mid(MarcaLista.size(), marcador.size() - MarcaLista.size() - 1);
    return m;
}

QString RecusaDoValorDeParametro(const QString &nome, const QString &marcador, const QString &texto)
{
    const TMarcadores m = LerMarcadores(marcador);
    // A nested value is made of "|" and "~"; the row editor has checked its columns.
    if (!marcador.contains(MarcaLista)) {
        if (texto.contains(u'|') || texto.contains(u'~'))
            return nome + QStringLiteral(" não pode conter o caracter '|' nem o '~'");
        if (texto.contains(u'"'))
            return nome + QStringLiteral(" não pode conter aspas");
    }
    if (m.Obrigatorio && texto.trimmed().isEmpty())
        return nome + QStringLiteral(" não pode ficar em branco");
    return {};
}

QString ValorInicialDoParametro(const TLinhaDoModelo &entrada, const QString &lista)
{
    // An empty text found in the list counts as no value, so the first choice replaces it.
    const QString valor = ObterValorDeParametro(entrada.Nome, lista);
    if (!valor.isEmpty())
        return valor;
    return entrada.Valores.isEmpty() ? QString() : entrada.Valores.constFirst();
}

QString MontarListaDoModelo(const TModeloDeParametros &modelo, const QStringList &textos, bool omitirPadroes)
{
    QStringList entradas;
    for (size_t i = 0; i < modelo.size(); ++i) {
        const TLinhaDoModelo &entrada = modelo[i];
        const QString texto = textos.value(qsizetype(i)).trimmed();
        // With the choices Sim and Não, "Sim" or a blank text is skipped and "Não" is written. An
        // entry without choices is skipped only when blank.
        if (omitirPadroes && (texto.isEmpty() || (!entrada.Valores.isEmpty() && texto == entrada.Valores.constFirst())))
            continue;
        entradas << entrada.Nome + u'=' + texto;
    }
    return MontarCommaText(entradas);
}

QString LinhaDaLista(const QString &lista)
{
    QStringList colunas;
    for (const QString &entrada : LerCommaText(lista)) {
        QString nome, valor;
        separar(entrada, nome, valor);
        // An entry without a value still adds an empty column, because ListaDaLinha matches
        // columns by place.
        colunas << valor;
    }
    return MontarCommaText(colunas);
}

QString ListaDaLinha(const TModeloDeParametros &modelo, const QString &linha)
{
    const QStringList colunas = LerCommaText(linha);
    QStringList entradas;
    // The template sets the length: missing columns become empty values and surplus ones are
    // dropped.
    for (size_t i = 0; i < modelo.size(); ++i)
        entradas << modelo[i].Nome + u'=' + colunas.value(qsizetype(i));
    return MontarCommaText(entradas);
}

QString JuntarLinhasDeParametros(const QStringList &linhas)
{
    QStringList juntas;
    juntas.reserve(linhas.size());
    for (const QString &linha : linhas)
        juntas << LerCommaText(linha).join(u'~');
    // The trim comes while rows are still parted by line feeds, so empty rows at either end vanish
    // instead of leaving a stray "|". Rows "a,b" and "c,d" end as "a~b|c~d".
    QString valor = aparado(juntas.join(u'\n'));
    valor.replace(u'\n', u'|');
    valor.remove(u'"');
    return valor;
}

QString MesclarParametros(const QString &armazenados, const QString &editados)
{
    QStringList resultado = LerCommaText(armazenados);
    for (const QString &entrada : LerCommaText(editados)) {
        QString nome, valor;
        separar(entrada, nome, valor);
        if (nome.isEmpty() || valor.isEmpty())
            continue;
        const qsizetype i = indiceDoNome(resultado, nome);
        if (i < 0) {
            resultado << nome + u'=' + valor;
            continue;
        }
        // The stored spelling of the name is kept: A=1,B=2 edited with b=3,A= gives A=1,B=3.
        QString nomeArmazenado, valorArmazenado;
        separar(resultado[i], nomeArmazenado, valorArmazenado);
        if (valorArmazenado != valor)
            resultado[i] = nomeArmazenado + u'=' + valor;
    }
    return MontarCommaText(resultado);
}

QString RetirarParametro(const QString &lista, const QString &nome, QString *valor)
{
    QStringList entradas = LerCommaText(lista);
    const qsizetype i = indiceDoNome(entradas, nome);
    // Cleared before the search result is tested, so the caller never keeps an old value when the
    // name is absent.
    if (valor)
        valor->clear();
    if (i < 0)
        return MontarCommaText(entradas);
    if (valor) {
        QString n;
        separar(entradas[i], n, *valor);
    }
    entradas.removeAt(i);
    return MontarCommaText(entradas);
}
