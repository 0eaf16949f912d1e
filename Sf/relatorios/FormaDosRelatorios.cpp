/*
 * Gives reports their common pieces: number text, table pages, datasets filled in memory and
 * column layouts. A plain text table starts by declaring its fields and page, then draws its
 * columns, and gets its rows one at a time. Typed data takes another path, where a dataset is
 * rebuilt with new fields, registered in the report and then filled, either by hand or from a
 * query that is first read whole into memory. Query-based reports instead bind their query under
 * the name `frpCampos`, the same name the text table uses, so the last one bound is the one the
 * layout sees.
 */
#include "Sf/relatorios/FormaDosRelatorios.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace sf {

// Two decimals in Brazilian format: 1234.5 gives "1.234,50".
QString Valor(double v)
{
    // Anything under half a cent becomes a plain zero; otherwise a rounding residue such as -0.001
    // would print as "-0,00".
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Yields a report expression, not a number: the engine formats it at print time, so `expressao`
// goes in without its own brackets.
QString Moeda(const QString &expressao) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(expressao); }

// The existing pages are dropped, so a page reference taken earlier must not be used after this
// call. The fields are added to whatever `linhas` already has, all as text of the same size.
report::Page &PaginaDaTabela(report::Report &relatorio, db::Dataset &linhas, const QStringList &campos, int tamanho,
                             report::Orientation orientacao)
{
    for (const QString &c : campos)
        linhas.addField(c, db::FieldType::String, tamanho);
    relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The same rows answer to two names, the fixed one and the dataset's own, so layout
    // expressions can use either.
    relatorio.addDataset(QStringLiteral("frpCampos"), linhas);
    relatorio.addDataset(linhas.name(), linhas);
    relatorio.clearPages();
    report::Page &p = relatorio.addPage();
    p.setOrientation(orientacao);
    return p;
}

// The column title doubles as the field name in the detail memo, so each `Titulo` must match a
// field of `dataset`. `folga` narrows the memo but not the step: with a width of 100 and a gap of
// 4, the memo is 96 wide and the next column starts at 100.
void ColunasDaTabela(report::Page &pagina, const QString &dataset, const std::vector<TColunaDeTexto> &colunas, const QString &titulos,
                     const QString &linha, double folga)
{
    const double largura = pagina.printableWidth();
    report::Band &cab = pagina.addBand(report::BandType::GroupHeader, titulos, QRectF(0, 40, largura, 14));
    cab.setRepeatOnEveryPage(true);
    report::Band &det = pagina.addBand(report::BandType::MasterData, linha, QRectF(0, 60, largura, 13));
    det.setDataset(dataset);
    double x = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const TColunaDeTexto &c = colunas[i];
        const Qt::Alignment a = (c.Direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        cab.addMemo(QStringLiteral("mhd%1").arg(i), QRectF(x, 0, c.Largura - folga, 12), c.Titulo).setAlignment(a);
        det.addMemo(QStringLiteral("mdt%1").arg(i), QRectF(x, 0, c.Largura - folga, 12), QStringLiteral("[%1.\"%2\"]").arg(dataset, c.Titulo))
            .setAlignment(a);
        x += c.Largura;
    }
}

void AcrescentarLinha(db::Dataset &linhas, const QStringList &valores)
{
    linhas.append();
    for (int i = 0; i < valores.size() && i < linhas.fieldCount(); ++i)
        linhas.field(i).setValue(valores.at(i));
    linhas.post();
}

// Fields are replaced while the dataset is closed, and rows can be appended only after this
// returns.
void PublicarConjunto(report::Report &relatorio, db::Dataset &conjunto, const std::vector<TCampoDoConjunto> &campos)
{
    conjunto.close();
    conjunto.setLocal(true);
    while (conjunto.fieldCount() > 0)
        conjunto.removeField(conjunto.field(conjunto.fieldCount() - 1));
    for (const TCampoDoConjunto &c : campos)
        conjunto.addField(c.Nome, c.Tipo, c.Tamanho);
    conjunto.open();
    relatorio.addDataset(conjunto.name(), conjunto);
}

void AcrescentarValores(db::Dataset &conjunto, const QVariantList &valores)
{
    conjunto.append();
    for (int i = 0; i < valores.size() && i < conjunto.fieldCount(); ++i)
        conjunto.field(i).setValue(valores.at(i));
    conjunto.post();
}

// `ordem` holds row positions of `consulta`: {2, 0} over three rows publishes the third, then the
// first, and leaves out the second. A repeated position repeats its row, one out of range is
// skipped, and an empty list means every row as read. An inactive query still publishes its
// columns, without rows.
void PublicarCopia(report::Report &relatorio, db::Dataset &consulta, db::Dataset &conjunto, const std::vector<int> &ordem,
                   const std::vector<TCampoDoConjunto> &extras, const std::function<void(int, QVariantList &)> &completar)
{
    std::vector<TCampoDoConjunto> campos;
    for (int i = 0; i < consulta.fieldCount(); ++i) {
        const db::Field &f = consulta.field(i);
        // a text column keeps room for what it read, however the engine sized it
        campos.push_back({f.fieldName(), f.dataType(), f.isStringType() ? std::max(f.size(), 255) : f.size()});
    }
    campos.insert(campos.end(), extras.begin(), extras.end());
    std::vector<QVariantList> linhas;
    if (consulta.isActive())
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            QVariantList l;
            for (int i = 0; i < consulta.fieldCount(); ++i)
                l << consulta.field(i).value();
            // Null places for the extra fields, so `completar` can set them by index: after five
            // query fields, the first extra is `l[5]`.
            for (size_t i = 0; i < extras.size(); ++i)
                l << QVariant();
            if (completar)
                completar(int(linhas.size()), l);
            linhas.push_back(std::move(l));
        }
    PublicarConjunto(relatorio, conjunto, campos);
    if (ordem.empty())
        for (const QVariantList &l : linhas)
            AcrescentarValores(conjunto, l);
    else
        for (int i : ordem)
            if (i >= 0 && size_t(i) < linhas.size())
                AcrescentarValores(conjunto, linhas[size_t(i)]);
    conjunto.first();
}

TDetalheEmMemoria::TDetalheEmMemoria(const QString &nome, db::Dataset &mestre, const QString &chave, const QStringList &campos)
    : report::ReportDataset(nome), mestre_(mestre), chave_(chave), campos_(campos)
{
}

void TDetalheEmMemoria::Acrescentar(const QVariant &chave, const QVariantList &valores) { todas_.emplace_back(chave, valores); }

// Picks the rows for the master's current record, so it has to run again whenever the master
// moves. Keys are compared as trimmed text, which lets a number match its text form; without an
// active master record or key field, the detail is empty.
void TDetalheEmMemoria::first()
{
    linhas_.clear();
    atual_ = 0;
    const db::Field *f = mestre_.isActive() && !mestre_.eof() ? mestre_.findField(chave_) : nullptr;
    if (!f)
        return;
    const QString chave = f->asString().trimmed();
    for (size_t i = 0; i < todas_.size(); ++i)
        if (todas_[i].first.toString().trimmed() == chave)
            linhas_.push_back(i);
}

// False means an unknown field name only; a known field past the last row, or missing from a short
// row, returns true with a null value.
bool TDetalheEmMemoria::fieldValue(const QString &campo, QVariant &valor) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_.at(i).compare(campo, Qt::CaseInsensitive) == 0) {
            valor = atual_ < linhas_.size() ? todas_[linhas_[atual_]].second.value(i) : QVariant();
            return true;
        }
    return false;
}

// Takes (position, text) pairs, for rows that fill only some columns, such as a total; positions
// beyond the last field are skipped.
void AcrescentarLinha(db::Dataset &linhas, std::initializer_list<std::pair<int, QString>> valores)
{
    linhas.append();
    for (const auto &[i, v] : valores)
        if (i < linhas.fieldCount())
            linhas.field(i).setValue(v);
    linhas.post();
}

void PrepararConsulta(db::Dataset &consulta, const QString &sql)
{
    if (ModuloDados)
        consulta.setConnection(&ModuloDados->Empresa);
    consulta.setLockType(db::LockType::ReadOnly);
    consulta.setCommandTimeout(0);
    consulta.setSql(sql);
}

// The query is configured and listed in the form's `Consultas`, but not opened here.
void ConsultaPrincipal(TVisualizacaoDeRelatorio &forma, db::Dataset &consulta, const QString &sql)
{
    PrepararConsulta(consulta, sql);
    forma.Relatorio.removeDataset(QStringLiteral("frpCampos"));
    forma.Relatorio.addDataset(QStringLiteral("frpCampos"), consulta);
    forma.Consultas << &consulta;
}

report::Page &PaginaComOpcoes(report::Report &relatorio, report::Orientation orientacao, const QString &titulo, double largura,
                              double alturaDaBanda, double alturaDasOpcoes)
{
    report::Page &pagina = modelos::PaginaComTitulo(relatorio, report::paper::A4, orientacao, titulo, largura);
    modelos::OpcoesNoTitulo(pagina, largura, alturaDaBanda, alturaDasOpcoes);
    return pagina;
}

// A column with `X` of zero or more is placed there, and a negative one follows the previous with
// a gap of 2: from 0, widths 50 and 30 start at 0 and 52. Totals are right-aligned even when the
// column is not. The starts returned follow the order of `colunas`.
std::vector<double> Colunas(const TBandasDasColunas &bandas, const std::vector<TColunaDaBanda> &colunas, double inicio)
{
    std::vector<double> inicios;
    double x = inicio;
    for (const TColunaDaBanda &c : colunas) {
        if (c.X >= 0)
            x = c.X;
        inicios.push_back(x);
        const QString &nome = c.Nome;
        report::Memo &t = bandas.Titulos.addMemo(QStringLiteral("cab") + nome, QRectF(x, bandas.AlturaDosTitulos, c.Largura, 12), c.Titulo);
        report::Memo &d = bandas.Dados.addMemo(QStringLiteral("det") + nome, QRectF(x, 0, c.Largura, 12), c.Expressao);
        if (c.Direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        if (bandas.Totais && !c.Soma.isEmpty())
            bandas.Totais->addMemo(QStringLiteral("tot") + nome, QRectF(x, 0, c.Largura, 12), c.Soma)
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
        x += c.Largura + 2;
    }
    return inicios;
}

} // namespace sf
