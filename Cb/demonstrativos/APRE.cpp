/*
 * Calculates an economic result for a period from payable and receivable documents, arranged by
 * the lines of a chosen model, then shows it in a window and exports it to an xlsx workbook. A
 * search turns the controls into options, CalcularAPRE reads the model and the documents of both
 * sides, and the totals and details fill two in-memory datasets behind the grids. Exporting reads
 * those datasets back and does not query the database again. The column tables serve the grids,
 * the filling of the rows and the workbook, so their names and order have to stay in step with the
 * code that uses them.
 */
#include "Cb/demonstrativos/APRE.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/LibXlsxWriter.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace demonstrativo {

namespace {

// These two are removed from the type lists by exact comparison, so the spelling, accents and case
// must equal the entries in the lists.
const QString kNotaDeServico = QString::fromUtf8("Nota de serviço");
const QString kDevolucao = QString::fromUtf8("Devolução");

QStringList Lista(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes)
        l << QString::fromUtf8(n);
    return l;
}

}

// Built once, on first use. TiposForaDoAPREAPagar starts from this list, so a type added here also
// drops out of the payable side of the result unless it is removed there.
const QStringList &TiposDoAPREAPagar()
{
    static const QStringList t = Lista({"Entrada só fiscal", "INSS", "INSSRPA", "IRRF", "ISS", "RetençãoCSLL", "RetençãoCSLL_COFINS_PIS",
                                        "RetençãoPIS", "Previsão", "Adiantamento", "Padrão", "Simples remessa", "Nota de serviço"});
    return t;
}

const QStringList &TiposDoAPREAReceber()
{
    static const QStringList t =
        Lista({"Saída só fiscal", "Devolução", "Previsão", "Adiantamento", "Padrão", "Simples remessa", "Nota de serviço"});
    return t;
}

// The payable types that never reach the result. Service invoices are taken out of the list
// because block 3 counts them, by their gross value.
const QStringList &TiposForaDoAPREAPagar()
{
    static const QStringList t = [] {
        QStringList l = TiposDoAPREAPagar();
        l.removeAll(kNotaDeServico);
        // the other retentions are no more an expense of the result than these
        l << QString::fromUtf8("RetençãoCOFINS") << QStringLiteral("SESTSENAT");
        return l;
    }();
    return t;
}

// The receivable types that never reach the result. Service invoices and returns are taken out of
// the list because blocks 5 and 6 count them.
const QStringList &TiposForaDoAPREAReceber()
{
    static const QStringList t = [] {
        QStringList l = TiposDoAPREAReceber();
        l.removeAll(kNotaDeServico);
        l.removeAll(kDevolucao);
        return l;
    }();
    return t;
}

// Each block says which side it takes, which document type, whether it uses the gross value, and
// the sign of its amounts. Payables carry -1 and receivables 1, so a payable of 250.00 enters as
// -250.00 and adding both sides gives income less expense. A null type takes whatever the side's
// typed blocks leave. Block 1 stands for the model's own lines and takes no documents.
const std::vector<TBlocoDoAPRE> &BlocosDoAPRE()
{
    static const std::vector<TBlocoDoAPRE> b = {
        {1, false, nullptr, false, 0, true},     {2, true, nullptr, false, -1},           {3, true, "Nota de serviço", true, -1},  {4, false, nullptr, false, 1},
        {5, false, "Nota de serviço", true, 1}, {6, false, "Devolução", false, 1},
    };
    return b;
}

// Returns the number of the block that counts a document, or 0 when its type is excluded. Case and
// surrounding spaces are ignored. "Devolução" gives 6 on the receivable side but 2 on the payable
// side, where no block names it; an empty type gives 4 or 2.
int BlocoDoDocumento(bool aPagar, const QString &tipo)
{
    const QString t = tipo.trimmed();
    const QStringList &fora = aPagar ? TiposForaDoAPREAPagar() : TiposForaDoAPREAReceber();
    if (fora.contains(t, Qt::CaseInsensitive))
        return 0;
    // The untyped block is only remembered while the loop goes on, so a block naming the type wins
    // wherever it stands in the table.
    int outros = 0;
    for (const TBlocoDoAPRE &b : BlocosDoAPRE()) {
        if (b.LinhasDoModelo || b.APagar != aPagar)
            continue;
        if (!b.Tipo)
            outros = b.Numero;
        else if (t.compare(QString::fromUtf8(b.Tipo), Qt::CaseInsensitive) == 0)
            return b.Numero;
    }
    return outros;
}

// Tells whether a category code belongs to a model line's list. Items are separated by semicolons,
// commas or white space, and each is either one exact code or an inclusive range "from:to",
// written without spaces because a space would split it. An empty code belongs to no line, and an
// empty list takes no code.
bool CategoriaDaLinha(const QString &categorias, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return false;
    static const QRegularExpression separadores(QStringLiteral("[;,\\s]+"));
    for (const QString &item : categorias.split(separadores, Qt::SkipEmptyParts)) {
        const qsizetype dois = item.indexOf(u':');
        if (dois < 0) {
            // A single code takes only itself: "3.1" does not take "3.1.05".
            if (item == c)
                return true;
            continue;
        }
        const QString de = item.left(dois).trimmed(), ate = item.mid(dois + 1).trimmed();
        // An end left empty is open, so "5:" takes everything from "5" on. Codes compare as text,
        // not as numbers: "3.1:3.2" takes "3.1.05" but not "3.2.01", which sorts after "3.2", and
        // "10" sorts before "2".
        if ((de.isEmpty() || QString::compare(c, de) >= 0) && (ate.isEmpty() || QString::compare(c, ate) <= 0))
            return true;
    }
    return false;
}

namespace {

// One line of the model as read from ModeloApreItens. CalcularAPRE fills it by position in a
// braced list, so the order of the fields must not change without changing that list. PosIni and
// PosFim count from 1 and both belong to the piece of the cost centre compared with Subgrupo.
struct TLinhaDoModelo {
    int Ordem = 0;
    QString Descricao, Categorias, Subgrupo;
    int PosIni = 0, PosFim = 0;
};

QString Texto(const db::Field &f)
{
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Keeps a null as a null variant, so a document without a number shows a blank instead of 0.
QVariant Numero(const db::Field &f)
{
    return f.isNull() ? QVariant() : QVariant(f.asLargeInt());
}

// The document lines of one side of the period, the model's lines aside.
std::vector<TDetalheDoAPRE> LinhasDosDocumentos(db::Connection &conexao, const TOpcoesDoAPRE &o, bool aPagar)
{
    // The same period is tested against the accrual date or the issue date, as the options choose.
    const QString data = o.Competencia ? QStringLiteral("d.DATACOMP") : QStringLiteral("d.DATAEMI");
    const QStringList &fora = aPagar ? TiposForaDoAPREAPagar() : TiposForaDoAPREAReceber();
    QStringList marcas;
    // One parameter for each excluded type; the values are bound by the same index further down,
    // so both loops must run over the same list.
    for (int i = 0; i < fora.size(); ++i)
        marcas << QStringLiteral(":Fora%1").arg(i);
    // a service invoice counts by its gross value, each cost centre by its share of the net value
    const QString bruto = aPagar ? QStringLiteral("(coalesce(d.TOTITENS, 0) - coalesce(d.DESCINC, 0)) * x.VALOR / nullif(d.VALORLCTO, 0)")
                                 : QStringLiteral("coalesce(d.TOTITENS, 0) * x.VALOR / nullif(d.VALORLCTO, 0)");
    // One row comes back for each category and cost centre share of a document; the left joins
    // keep shares whose names are not registered. With items of 1000, a discount of 100, a net
    // value of 800 and a share of 400, the gross is 900 * 400 / 800 = 450 on a payable and 1000 *
    // 400 / 800 = 500 on a receivable. The coalesce on the type matters: a null type would fail
    // the "not in" test and the document would be lost.
    QString sql = QStringLiteral("select d.NUMINT, d.Tipo, d.CODDOC, d.NUMDOC, d.SERDOC, d.%1 as NUMCAD, k.NOMECAD, d.HISTORICO,\n"
                                 "  x.CONTAEV, e.DESCEVENTO, x.CONTACC, n.A09_DESCST,\n"
                                 "  x.VALOR as Valor, %2 as Bruto\n"
                                 "from %3 x inner join %4 d on d.NUMINT = x.NUMDOC\n"
                                 "left join EVENTO e on e.CONTAEV = x.CONTAEV\n"
                                 "left join LCBA9 n on n.CONTACC = x.CONTACC\n"
                                 "left join CADASTRO k on k.NUMCAD = d.%1\n"
                                 "where %5 >= :Inicio and %5 < :Limite and coalesce(d.Tipo, '') not in (%6)")
                      .arg(aPagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"), bruto,
                           aPagar ? QStringLiteral("DOCPAGCC") : QStringLiteral("DOCRECCC"), aPagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"),
                           data, marcas.join(QStringLiteral(", ")));
    TCondicaoParametrizada filtro;
    if (!o.FiltroCC.trimmed().isEmpty()) {
        // Describes the one field the typed filter may name. The prefix "contacc: " put before the
        // user's text has to match Nome, while NomeCompleto gives the column qualified by the
        // alias used in the query.
        TInfoCampoFiltro centro;
        centro.Nome = QStringLiteral("contacc");
        centro.NomeCompleto = QStringLiteral("x.CONTACC");
        centro.TipoDado = db::FieldType::String;
        centro.Tamanho = 20;
        filtro = ParametrizarCondicao(MontarFiltroSQL(QStringLiteral("contacc: ") + o.FiltroCC.trimmed(), std::vector<TInfoCampoFiltro>{centro}),
                                      QStringLiteral("FiltroCC"));
        if (!filtro.texto.isEmpty())
            sql += QStringLiteral("\n  and (%1)").arg(filtro.texto);
    }
    db::Dataset d;
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    const auto texto = [&d](const QString &nome, const QString &valor) {
        if (db::Param *p = d.findParam(nome)) {
            p->setType(db::FieldType::String);
            p->setValue(valor);
        }
    };
    for (int i = 0; i < fora.size(); ++i)
        texto(QStringLiteral("Fora%1").arg(i), fora[i]);
    d.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(o.Inicio, QTime(0, 0)));
    // The limit is the day after the last one and is compared with "<", so documents carrying a
    // time of day on the last day are still included.
    d.paramByName(QStringLiteral("Limite")).setValue(QDateTime(o.Fim.addDays(1), QTime(0, 0)));
    // The filter's values travel as parameters, so this has to follow setSql and come before open.
    PassarValoresDoFiltro(d, filtro);
    d.open();
    std::vector<TDetalheDoAPRE> linhas;
    for (; !d.eof(); d.next()) {
        TDetalheDoAPRE l;
        l.Interno = d.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
        l.Tipo = Texto(d.fieldByName(QStringLiteral("Tipo")));
        l.Documento = Texto(d.fieldByName(QStringLiteral("CODDOC")));
        l.Numero = Numero(d.fieldByName(QStringLiteral("NUMDOC")));
        l.Serie = Texto(d.fieldByName(QStringLiteral("SERDOC")));
        l.Cadastro = Numero(d.fieldByName(QStringLiteral("NUMCAD")));
        l.Nome = Texto(d.fieldByName(QStringLiteral("NOMECAD")));
        l.Historico = Texto(d.fieldByName(QStringLiteral("HISTORICO")));
        l.Categoria = Texto(d.fieldByName(QStringLiteral("CONTAEV")));
        l.DescricaoCategoria = Texto(d.fieldByName(QStringLiteral("DESCEVENTO")));
        l.CentroDeCusto = Texto(d.fieldByName(QStringLiteral("CONTACC")));
        l.DescricaoCentroDeCusto = Texto(d.fieldByName(QStringLiteral("A09_DESCST")));
        // Characters 4 to 6 of the cost centre: "001002003" gives "002", and a code of three
        // characters or fewer gives an empty text.
        l.Subconta = l.CentroDeCusto.mid(3, 3);
        // The type is classified again here because the database compares text by its own
        // collation. An excluded type that the query let through gets 0, which no block has, and
        // its row is skipped.
        const int numero = BlocoDoDocumento(aPagar, l.Tipo);
        const auto bloco = std::find_if(BlocosDoAPRE().begin(), BlocosDoAPRE().end(), [numero](const TBlocoDoAPRE &b) { return b.Numero == numero; });
        if (bloco == BlocosDoAPRE().end())
            continue;
        // a service invoice without a net value has no share to give: 0
        const db::Field &valor = d.fieldByName(bloco->Bruto ? QStringLiteral("Bruto") : QStringLiteral("Valor"));
        // Rounded to the cent before the sign is applied, so the details and the totals add the
        // same amounts.
        const double v = valor.isNull() ? 0.0 : std::round(valor.asFloat() * 100) / 100;
        l.Valor = bloco->Sinal * v;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}

// Reads the model, sets up its totals, loads the documents of both sides and gives each one to the
// model lines that accept it. A document share accepted by two lines counts in both, and one
// accepted by none is left out. Throws EErro when the model or either day is missing.
TAPRECalculado CalcularAPRE(db::Connection &conexao, const TOpcoesDoAPRE &o)
{
    if (o.Modelo <= 0)
        throw EErro(QString::fromUtf8("É preciso selecionar um modelo de APRE."));
    if (!o.Inicio.isValid() || !o.Fim.isValid())
        throw EErro(QString::fromUtf8("É preciso selecionar um período."));
    std::vector<TLinhaDoModelo> modelo;
    {
        db::Dataset m;
        m.setConnection(&conexao);
        m.setLockType(db::LockType::ReadOnly);
        m.setSql(QString::fromUtf8("select Ordem, [Descrição] as Descricao, Categorias, PosIni, PosFim, Subgrupo from ModeloApreItens "
                                   "where IdModelo = :Modelo order by Ordem, ID"));
        m.paramByName(QStringLiteral("Modelo")).setValue(o.Modelo);
        m.open();
        for (; !m.eof(); m.next())
            modelo.push_back({m.fieldByName(QStringLiteral("Ordem")).asInteger(), Texto(m.fieldByName(QStringLiteral("Descricao"))),
                              m.fieldByName(QStringLiteral("Categorias")).asString(), Texto(m.fieldByName(QStringLiteral("Subgrupo"))),
                              m.fieldByName(QStringLiteral("PosIni")).asInteger(), m.fieldByName(QStringLiteral("PosFim")).asInteger()});
    }
    TAPRECalculado r;
    // Totals start at zero in the model's order, so a line without documents still appears. Model
    // lines with the same order and description share a single total, which lets one result line
    // be built from several category lists.
    for (const TBlocoDoAPRE &b : BlocosDoAPRE())
        if (b.LinhasDoModelo)
            for (const TLinhaDoModelo &l : modelo)
                if (std::none_of(r.Totais.begin(), r.Totais.end(), [&l](const TTotalDoAPRE &t) { return t.Ordem == l.Ordem && t.Descricao == l.Descricao; }))
                    r.Totais.push_back({l.Ordem, l.Descricao, 0});
    // Payables are loaded first and receivables appended; the amounts already carry their signs.
    std::vector<TDetalheDoAPRE> documentos = LinhasDosDocumentos(conexao, o, true);
    for (TDetalheDoAPRE &d : LinhasDosDocumentos(conexao, o, false))
        documentos.push_back(std::move(d));
    for (const TLinhaDoModelo &l : modelo)
        for (const TDetalheDoAPRE &d : documentos) {
            if (!CategoriaDaLinha(l.Categorias, d.Categoria))
                continue;
            // An empty subgroup accepts any cost centre. Otherwise the positions are turned from
            // counting from 1 to counting from 0: PosIni 4 and PosFim 6 become mid(3, 3), which
            // must equal the subgroup exactly.
            if (!l.Subgrupo.isEmpty() && d.CentroDeCusto.mid(l.PosIni - 1, l.PosFim - l.PosIni + 1) != l.Subgrupo)
                continue;
            // Copied, not moved, because the same document share may also be accepted by a later
            // model line.
            TDetalheDoAPRE linha = d;
            linha.Ordem = l.Ordem;
            linha.Descricao = l.Descricao;
            r.Detalhes.push_back(std::move(linha));
            // The total is found by order and description, the same pair that made it unique
            // above. Rounding after each addition keeps binary fractions from piling up over many
            // documents.
            for (TTotalDoAPRE &t : r.Totais)
                if (t.Ordem == l.Ordem && t.Descricao == l.Descricao)
                    t.Valor = std::round((t.Valor + d.Valor) * 100) / 100;
        }
    // Details follow the model's order, then category, cost centre and document. Shares equal in
    // all four keep the order in which they were added.
    std::stable_sort(r.Detalhes.begin(), r.Detalhes.end(), [](const TDetalheDoAPRE &a, const TDetalheDoAPRE &b) {
        return std::tie(a.Ordem, a.Categoria, a.CentroDeCusto, a.Interno) < std::tie(b.Ordem, b.Categoria, b.CentroDeCusto, b.Interno);
    });
    return r;
}

const std::vector<TColunaDoAPRE> &ColunasDosTotaisDoAPRE()
{
    static const std::vector<TColunaDoAPRE> c = {{"Descrição", "Descrição"}, {"Valor", "Valor"}};
    return c;
}

// Pairs of dataset field and title. btnPesquisarClick fills these fields by position, so a column
// added, removed or moved here needs the same change in its list of values.
const std::vector<TColunaDoAPRE> &ColunasDosDetalhesDoAPRE()
{
    static const std::vector<TColunaDoAPRE> c = {
        {"Descrição", "Descrição"},       {"Subconta", "Subconta"},
        {"CONTAEV", "Categoria"},         {"Descrição Categoria", "Descrição Categoria"},
        {"CONTACC", "Centro de Custo"},   {"Descrição Centro de Custo", "Descrição Centro de Custo"},
        {"NUMINT", "Interno"},            {"TIPO", "Tipo"},
        {"CODDOC", "Documento"},          {"NUMDOC", "Número"},
        {"SERDOC", "Série"},              {"NUMCAD", "Cadastro"},
        {"NOMECAD", "Nome"},              {"HISTORICO", "Histórico"},
        {"Valor", "Valor"},
    };
    return c;
}

// Writes one sheet with the titles in row 0 and the data from row 1 on. Cells get their kind from
// the type of each variant, and an invalid creation time is replaced by the current one. Throws
// EErro when the workbook cannot be created or saved.
void GravarPlanilhaDoAPRE(const QStringList &titulos, const std::vector<QVariantList> &linhas, const QString &arquivo, const QDateTime &criado)
{
    lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (!livro)
        throw EErro(QString::fromUtf8("Não foi possível criar o arquivo %1.").arg(arquivo));
    // Zeroed so that the properties not set here stay null.
    lxw_doc_properties propriedades{};
    propriedades.created = criado.isValid() ? time_t(criado.toSecsSinceEpoch()) : time_t(QDateTime::currentSecsSinceEpoch());
    workbook_set_properties(livro, &propriedades);
    lxw_worksheet *folha = workbook_add_worksheet(livro, nullptr);
    lxw_format *valor = workbook_add_format(livro);
    format_set_num_format(valor, "#,##0.00");
    // The longest text of each column in characters, starting from its title; the final width is
    // capped at 80 and gets 2 more, so a text of 120 characters gives a column of 82.
    std::vector<qsizetype> larguras;
    for (int c = 0; c < titulos.size(); ++c) {
        worksheet_write_string(folha, 0, lxw_col_t(c), titulos[c].toUtf8().constData(), nullptr);
        larguras.push_back(titulos[c].size());
    }
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (size_t l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < titulos.size() && c < linhas[l].size(); ++c) {
            const QVariant &v = linhas[l][c];
            // A null leaves the cell blank, which is not the same as a zero in the spreadsheet's
            // sums.
            if (v.isNull())
                continue;
            const lxw_row_t linha = lxw_row_t(l + 1);
            qsizetype tamanho = 0;
            if (v.typeId() == QMetaType::Double) {
                worksheet_write_number(folha, linha, lxw_col_t(c), v.toDouble(), valor);
                // The width is measured on the number as Brazilians write it: 1234.5 becomes
                // "1.234,50", 8 characters, and counts as 9.
                tamanho = brasil.toString(v.toDouble(), 'f', 2).size() + 1;
            } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
                // Integers pass through a double, which is exact up to 2^53, and get no decimal
                // format.
                worksheet_write_number(folha, linha, lxw_col_t(c), v.toDouble(), nullptr);
                tamanho = v.toString().size();
            } else {
                const QString t = v.toString();
                if (t.isEmpty())
                    continue;
                worksheet_write_string(folha, linha, lxw_col_t(c), t.toUtf8().constData(), nullptr);
                tamanho = t.size();
            }
            larguras[size_t(c)] = std::max(larguras[size_t(c)], tamanho);
        }
    // the columns fitted to what they hold
    for (int c = 0; c < titulos.size(); ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), double(std::min<qsizetype>(larguras[size_t(c)], 80) + 2), nullptr);
    // The file is only written at this point, so a folder without permission or a file locked by
    // another program shows up here. The call also frees the workbook, and none of its pointers
    // may be used afterwards.
    if (workbook_close(livro) != LXW_NO_ERROR)
        throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

}

namespace {

// Turns a dataset into an in-memory table with one field per column and tells the grid to show
// those columns. The dataset is closed while its fields are added. The search later relies on
// these fields being there and only refills the rows.
void PrepararGrade(db::Dataset &d, TGradeEdicao *grade, const std::vector<demonstrativo::TColunaDoAPRE> &colunas)
{
    d.close();
    d.setLocal(true);
    QStringList selecionadas;
    for (const demonstrativo::TColunaDoAPRE &c : colunas) {
        const QString campo = QString::fromUtf8(c.campo);
        const bool valor = campo == u"Valor";
        // Types are chosen by field name, so a new numeric column has to be named here or it
        // becomes text of up to 200 characters.
        const bool numero = campo == u"NUMINT" || campo == u"NUMDOC" || campo == u"NUMCAD";
        db::Field &f = d.addField(campo, valor ? db::FieldType::Float : numero ? db::FieldType::LargeInt : db::FieldType::String,
                                  valor || numero ? 0 : 200);
        f.setDisplayLabel(QString::fromUtf8(c.titulo));
        if (valor)
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
        selecionadas << QStringLiteral("%1\t%2\t%3\tT").arg(campo).arg(valor || numero ? 12 : 24).arg(QString::fromUtf8(c.titulo));
    }
    d.open();
    grade->setUseDatasetFields(false);
    grade->setSelected(selecionadas);
}

// empty until typed: a search without both days is refused
QDateEdit *DataDoPeriodo(QWidget *pai, const QString &nome)
{
    auto *d = new TCampoDeDataOpcional(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}

// Builds the controls, prepares both grids, registers the values in Memoria and connects the
// buttons. The window can be built without a connection; the list of models is then empty.
TAPRE::TAPRE(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("APRE"));
    setWindowTitle(QString::fromUtf8("APRE - Apuração do resultado econômico"));
    setMinimumSize(760, 420);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    // the model by its number, or picked by its description
    edtModelo = new QLineEdit(this);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    // The upper limit fits in an int, so reading the number back with toInt cannot overflow.
    edtModelo->setValidator(new QIntValidator(0, 999999999, edtModelo));
    cbxModelo = new QComboBox(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    if (ModuloDados) {
        qryModelos_.setConnection(&ModuloDados->Empresa);
        qryModelos_.setLockType(db::LockType::ReadOnly);
        qryModelos_.setSql(QString::fromUtf8("select ID, [Descrição] as Descricao from ModeloAPRE order by [Descrição]"));
        qryModelos_.open();
        for (; !qryModelos_.eof(); qryModelos_.next())
            cbxModelo->addItem(qryModelos_.fieldByName(QStringLiteral("Descricao")).asString().trimmed(),
                               qryModelos_.fieldByName(QStringLiteral("ID")).asInteger());
    }
    // Filling an empty combo box selects its first item; this clears it, so no model looks chosen
    // while the number is blank.
    cbxModelo->setCurrentIndex(-1);
    // The two controls follow each other without a loop: activated fires only when the user picks
    // an item, not when setCurrentIndex is called below. A number that matches no model gives
    // index -1 and clears the combo box.
    connect(cbxModelo, &QComboBox::activated, this, [this](int i) { edtModelo->setText(cbxModelo->itemData(i).toString()); });
    connect(edtModelo, &QLineEdit::textChanged, this, [this](const QString &t) {
        const int i = cbxModelo->findData(t.trimmed().toInt());
        if (i != cbxModelo->currentIndex())
            cbxModelo->setCurrentIndex(i);
    });
    auto *lblModelo = new QLabel(QStringLiteral("Modelo"), this);
    lblModelo->setBuddy(edtModelo);
    topo->addWidget(lblModelo, 0, 0);
    topo->addWidget(edtModelo, 0, 1);
    topo->addWidget(cbxModelo, 0, 2);
    auto *considerar = new QGroupBox(QStringLiteral("Considerar"), this);
    considerar->setObjectName(QStringLiteral("rdgConsiderar"));
    auto *lc = new QHBoxLayout(considerar);
    rdbCompetencia = new QRadioButton(QString::fromUtf8("Competência"), considerar);
    rdbEmissao = new QRadioButton(QString::fromUtf8("Emissão"), considerar);
    rdbCompetencia->setChecked(true);
    lc->addWidget(rdbCompetencia);
    lc->addWidget(rdbEmissao);
    topo->addWidget(considerar, 1, 0, 1, 3);
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    edtDataIni = DataDoPeriodo(periodo, QStringLiteral("edtDataIni"));
    edtDataFim = DataDoPeriodo(periodo, QStringLiteral("edtDataFim"));
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataIni);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDataFim);
    lp->addWidget(de);
    lp->addWidget(edtDataIni);
    lp->addWidget(ate);
    lp->addWidget(edtDataFim);
    topo->addWidget(periodo, 0, 3, 2, 1);
    edtCentroDeCusto = new QLineEdit(this);
    edtCentroDeCusto->setObjectName(QStringLiteral("edtCentroDeCusto"));
    edtCentroDeCusto->setToolTip(QStringLiteral("F2: localizar o centro de custo"));
    // The window sees the keys of this edit in eventFilter, which is how F2 opens the search.
    edtCentroDeCusto->installEventFilter(this);
    auto *lblCentro = new QLabel(QStringLiteral("Filtro por centro de custo"), this);
    lblCentro->setBuddy(edtCentroDeCusto);
    topo->addWidget(lblCentro, 2, 0);
    topo->addWidget(edtCentroDeCusto, 2, 1, 1, 2);
    cbxDetalhe = new QCheckBox(QStringLiteral("Mostrar dados detalhados"), this);
    cbxDetalhe->setObjectName(QStringLiteral("cbxDetalhe"));
    topo->addWidget(cbxDetalhe, 2, 3);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar, 2, 4);
    layout->addLayout(topo);

    grdTotais = new TGradeEdicao(this);
    grdTotais->setObjectName(QStringLiteral("grdTotais"));
    PrepararGrade(qryTotais, grdTotais, demonstrativo::ColunasDosTotaisDoAPRE());
    grdTotais->setDataSource(&dtsTotais_);
    grdDetalhes = new TGradeEdicao(this);
    grdDetalhes->setObjectName(QStringLiteral("grdDetalhes"));
    PrepararGrade(qryDetalhes, grdDetalhes, demonstrativo::ColunasDosDetalhesDoAPRE());
    grdDetalhes->setDataSource(&dtsDetalhes_);
    // Starts hidden to agree with the unchecked box; each search shows one grid and hides the
    // other.
    grdDetalhes->setVisible(false);
    layout->addWidget(grdTotais, 1);
    layout->addWidget(grdDetalhes, 1);

    auto *baixo = new QHBoxLayout;
    auto *rotulo = new QLabel(QString::fromUtf8("Arquivo a gerar (extensão xlsx):"), this);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    rotulo->setBuddy(edtFileName);
    btnArquivo = new QPushButton(QStringLiteral("..."), this);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setToolTip(QStringLiteral("Escolher o arquivo a gerar"));
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        ui::chooseFileToSave(this, edtFileName, QStringLiteral("Arquivo a gerar"), QStringLiteral("Arquivos do Excel (*.xlsx)"),
                             QStringLiteral("xlsx"));
    });
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    baixo->addWidget(rotulo);
    baixo->addWidget(edtFileName, 1);
    baixo->addWidget(btnArquivo);
    baixo->addWidget(btnExportar);
    baixo->addWidget(btnCancelar);
    layout->addLayout(baixo);

    // The keys are made from the object names, so the names must be set before these loops run.
    // The lambdas copy the pointer, not the loop variable's address.
    for (QLineEdit *e : {edtModelo, edtCentroDeCusto, edtFileName})
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    for (QDateEdit *d : {edtDataIni, edtDataFim})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            // A text that is not an ISO date is ignored and the control keeps what it has.
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    // 1 means issue date; any other number selects accrual.
    Memoria.addInteger(QStringLiteral("rdgConsiderar.ItemIndex"), [this] { return rdbEmissao->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rdbEmissao : rdbCompetencia)->setChecked(true); });
    Memoria.addText(QStringLiteral("cbxDetalhe.Checked"), [this] { return cbxDetalhe->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                    [this](const QString &v) { cbxDetalhe->setChecked(v == u"1"); });

    // Both handlers throw EErro on missing input, and exceptions must not escape from a Qt slot,
    // so they run inside Protegido.
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAPRE::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnExportar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAPRE::btnExportarClick"), [this] { btnExportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    // Comes last, when the controls have their names and the Memoria entries are registered.
    InicializarCustomizacao();
}

TAPRE::~TAPRE() = default;

// Reads the controls without judging them. A blank model becomes 0 and a blank day an invalid
// date, and CalcularAPRE refuses both with its own messages.
demonstrativo::TOpcoesDoAPRE TAPRE::Opcoes() const
{
    demonstrativo::TOpcoesDoAPRE o;
    o.Modelo = edtModelo->text().trimmed().toInt();
    o.Competencia = !rdbEmissao->isChecked();
    // The minimum date stands for an empty control, so it is turned into an invalid date and never
    // searched as a real day.
    const auto dia = [](const QDateEdit *d) { return d->date() > d->minimumDate() ? d->date() : QDate(); };
    o.Inicio = dia(edtDataIni);
    o.Fim = dia(edtDataFim);
    o.FiltroCC = edtCentroDeCusto->text().trimmed();
    return o;
}

// Takes plain F2 on the cost centre edit and consumes it; F2 with Shift, Ctrl or Alt, and every
// other event, goes on to TJanela.
bool TAPRE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCentroDeCusto && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2
        && static_cast<QKeyEvent *>(evento)->modifiers() == Qt::NoModifier) {
        LocalizarCentroDeCusto();
        return true;
    }
    return TJanela::eventFilter(objeto, evento);
}

// Lends the shared table grid to pick a cost centre for the edit. The grid is closed first because
// it may still hold another search, and the column name passed to Selecionar must equal the alias
// in the query.
void TAPRE::LocalizarCentroDeCusto()
{
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = QString::fromUtf8("select lcba9.contacc as [Centro de custo],lcba9.a09_descst as Descrição from Lcba9");
    grade.CamposSomenteLeitura = QStringLiteral("*");
    grade.Selecionar(QStringLiteral("LCBA9"), edtCentroDeCusto, windowTitle() + QStringLiteral(": Localizar"), QStringLiteral("Centro de custo"));
}

// Calculates first and touches the datasets only afterwards, so when the options are refused the
// earlier rows stay in the grids. Exporting is switched off before the calculation and stays off
// if it throws.
void TAPRE::btnPesquisarClick()
{
    const bool detalhe = cbxDetalhe->isChecked();
    grdDetalhes->setVisible(detalhe);
    grdTotais->setVisible(!detalhe);
    btnExportar->setEnabled(false);
    const demonstrativo::TOpcoesDoAPRE o = Opcoes();
    demonstrativo::TAPRECalculado r;
    {
        // The inner block ends the hourglass as soon as the calculation returns or throws.
        TAmpulheta ampulheta;
        r = demonstrativo::CalcularAPRE(ModuloDados->Empresa, o);
    }
    // Closing and reopening empties the in-memory table while keeping the fields made by
    // PrepararGrade.
    qryTotais.close();
    qryTotais.open();
    for (const demonstrativo::TTotalDoAPRE &t : r.Totais) {
        qryTotais.append();
        qryTotais.fieldByName(QString::fromUtf8("Descrição")).setValue(t.Descricao);
        qryTotais.fieldByName(QStringLiteral("Valor")).setValue(t.Valor);
        qryTotais.post();
    }
    qryTotais.first();
    qryDetalhes.close();
    qryDetalhes.open();
    for (const demonstrativo::TDetalheDoAPRE &d : r.Detalhes) {
        qryDetalhes.append();
        // The values stand in the order of ColunasDosDetalhesDoAPRE and are matched by index. A
        // null document or person number is not assigned, so its field stays null.
        const QVariantList valores = {d.Descricao, d.Subconta, d.Categoria, d.DescricaoCategoria, d.CentroDeCusto, d.DescricaoCentroDeCusto,
                                      d.Interno, d.Tipo, d.Documento, d.Numero, d.Serie, d.Cadastro, d.Nome, d.Historico, d.Valor};
        const auto &colunas = demonstrativo::ColunasDosDetalhesDoAPRE();
        for (size_t i = 0; i < colunas.size(); ++i)
            if (!valores[qsizetype(i)].isNull())
                qryDetalhes.fieldByName(QString::fromUtf8(colunas[i].campo)).setValue(valores[qsizetype(i)]);
        qryDetalhes.post();
    }
    qryDetalhes.first();
    // Depends on the totals even when the details are shown: a model without lines leaves nothing
    // to export, while one whose lines found no documents still exports its zeros.
    btnExportar->setEnabled(!qryTotais.isEmpty());
}

// Copies the rows of the chosen dataset into variants and has them written to the file named in
// the edit. Any failure throws before the success message.
void TAPRE::btnExportarClick()
{
    // the program writes the workbook itself: no spreadsheet program needs to be installed
    const QString arquivo = edtFileName->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    {
        TAmpulheta ampulheta;
        // the grid shown, as it shows it
        const bool detalhe = cbxDetalhe->isChecked();
        db::Dataset &d = detalhe ? qryDetalhes : qryTotais;
        const auto &colunas = detalhe ? demonstrativo::ColunasDosDetalhesDoAPRE() : demonstrativo::ColunasDosTotaisDoAPRE();
        QStringList titulos;
        for (const demonstrativo::TColunaDoAPRE &c : colunas)
            titulos << QString::fromUtf8(c.titulo);
        std::vector<QVariantList> linhas;
        // Floats and large integers keep their types in the variants, because GravarPlanilhaDoAPRE
        // decides by type between number and text cells. The walk moves the grid's own cursor,
        // which is why it goes back to the first row afterwards.
        for (d.first(); !d.eof(); d.next()) {
            QVariantList l;
            for (const demonstrativo::TColunaDoAPRE &c : colunas) {
                const db::Field &f = d.fieldByName(QString::fromUtf8(c.campo));
                l << (f.isNull() ? QVariant()
                                 : f.dataType() == db::FieldType::Float ? QVariant(f.asFloat())
                                 : f.dataType() == db::FieldType::LargeInt ? QVariant(f.asLargeInt())
                                                                          : QVariant(f.asString()));
            }
            linhas.push_back(std::move(l));
        }
        d.first();
        demonstrativo::GravarPlanilhaDoAPRE(titulos, linhas, arquivo, QDateTime::currentDateTime());
    }
    MensagemAdvertencia(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
}

void AbrirAPRE(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TAPRE(ui::mainWindow(), std::move(solicitante)));
}
