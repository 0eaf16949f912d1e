/*
 * Builds a columnar report page from a list of fields: title, column header, detail row and
 * totals, each as memos and rules under a band. TMontadorDeLayout works like a cursor: LinhaAtual
 * and ColunaAtual say where the next object goes, TopoDaBanda and AlturaDaBanda describe the band
 * being filled, and each step leaves them at the start of the next band. MontarTitulo therefore
 * comes before GerarLayout when both are used, and VoltarAoTopo rewinds the cursor. Widths are
 * measured with the same font the memos receive. TColunaDoLayout carries what is needed of a
 * field, so the layout steps don't touch the dataset.
 */
#include "Repositorio/reports/LayoutGerado.h"

#include "Repositorio/core/Identificadores.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Format.h"
#include "platform/report/Page.h"

#include <cmath>

using report::Band;
using report::BandType;

// Takes a snapshot of the field: later changes to it don't reach the column. A mask passed in wins
// over the field's display format.
TColunaDoLayout TColunaDoLayout::DoCampo(const db::Field &campo, const QString &mascara, bool somar)
{
    TColunaDoLayout c;
    c.Campo = campo.fieldName();
    c.Rotulo = campo.displayLabel();
    // The group decides how the column is measured in CalcularLarguraDaColuna. A field type not
    // listed becomes Outro, measured by its label or its current text.
    switch (campo.dataType()) {
    case db::FieldType::String:
    case db::FieldType::WideString: c.TipoDoCampo = Tipo::Texto; break;
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc:
    case db::FieldType::LargeInt: c.TipoDoCampo = Tipo::Inteiro; break;
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD: c.TipoDoCampo = Tipo::Numero; break;
    case db::FieldType::DateTime:
    case db::FieldType::Date:
    case db::FieldType::Time: c.TipoDoCampo = Tipo::DataHora; break;
    case db::FieldType::Memo:
    case db::FieldType::WideMemo: c.TipoDoCampo = Tipo::Memo; break;
    default: c.TipoDoCampo = Tipo::Outro; break;
    }
    c.Tamanho = campo.size();
    c.Mascara = mascara.isEmpty() ? campo.displayFormat() : mascara;
    // There is a current record to read only in an open dataset with rows; otherwise TextoAtual
    // stays as it was initialised and the label sets the width of a date column.
    if (campo.dataset().isActive() && !campo.dataset().isEmpty())
        c.TextoAtual = campo.displayText();
    c.Somar = somar;
    return c;
}

// Writes the bracketed expression that the report evaluates for each row. With `dados` frpCampos,
// field Valor and mask 0.00, a numeric column gives [frpCampos."Valor" #N0,00]; a column that
// isn't numeric gives [frpCampos."Valor"].
QString TextoDoValor(const TColunaDoLayout &coluna, const QString &dados)
{
    const QString campo = u'[' + dados + QStringLiteral(".\"") + coluna.Campo + u'"';
    if (!coluna.Numerico())
        return campo + u']';
    QString mascara = coluna.Mascara;
    mascara.replace(u'.', u',');
    return campo + QStringLiteral(" #N") + mascara + u']';
}

// Builds the same suffix TextoDoValor writes after the "#", such as N0,00 for the mask 0.00, so a
// number formatted in code follows the format of the printed one. The two have to change together.
report::DisplayFormat FormatoDoNumero(const TColunaDoLayout &coluna)
{
    QString mascara = coluna.Mascara;
    mascara.replace(u'.', u',');
    return report::DisplayFormat::fromSuffix(QStringLiteral("N") + mascara);
}

QString TextoDoNumero(const TColunaDoLayout &coluna, const QVariant &valor)
{
    return report::formatValue(valor, FormatoDoNumero(coluna));
}

// Font sizes above 0 are taken as given; 0 or less means measuring an "X". Sizes and positions are
// cut to whole units: a width of 1000 with margins of 50 leaves 900 usable.
TMontadorDeLayout::TMontadorDeLayout(const report::Page &pagina, const QFont &fonte, int fonteLargura,
                                     int fonteAltura, int separacaoAposTitulo, int espacoDaColuna)
    : CanvasDeMedida(fonte), EspacoDaColuna(espacoDaColuna)
{
    // The page and the measuring canvas share one unit: the usable width needs no conversion.
    const QMarginsF margens = pagina.effectiveMargins();
    LarguraUtil = int(pagina.size().width() - margens.left() - margens.right());
    LarguraDoCaractere = fonteLargura > 0 ? fonteLargura : int(CanvasDeMedida.LarguraDoTexto(QStringLiteral("X")));
    AlturaDaLinha = fonteAltura > 0 ? fonteAltura : int(CanvasDeMedida.AlturaDoTexto(QStringLiteral("X")));
    EspacoAposTitulo = separacaoAposTitulo;
    MargemEsquerda = int(pagina.printerOffset().x() + margens.left());
    TopoDaBanda = int(pagina.printerOffset().y() + margens.top());
    LarguraDaBanda = LarguraUtil;
    ColunaAtual = MargemEsquerda;
    LinhaAtual = TopoDaBanda;
    // TopoDaBanda moves down with each band, so the page's starting line is kept apart for
    // VoltarAoTopo.
    topo_ = TopoDaBanda;
}

// Moves only the cursor; objects already on the page stay there.
void TMontadorDeLayout::VoltarAoTopo()
{
    LinhaAtual = TopoDaBanda = topo_;
    ColunaAtual = MargemEsquerda;
    AlturaDaBanda = 0;
}

// The prefix keeps the memos of one field apart: Valor gives cabValor, detValor and sumValor. With
// NomesValidos the joined name is turned into a valid identifier, otherwise it is used as it is.
QString TMontadorDeLayout::nome(const char *prefixo, const QString &campo) const
{
    const QString n = QString::fromLatin1(prefixo) + campo;
    return NomesValidos ? CriarIdentificadorValido(nullptr, n) : n;
}

// The memo is one line high; a caller with taller text sets the bounds again. It takes the
// measuring canvas's font, without which the calculated widths would not hold on the page.
report::Memo &TMontadorDeLayout::memo(report::Page &pagina, const QString &nome, double esquerda, double topo,
                                      double largura, const QString &texto, bool direita)
{
    report::Memo &m = pagina.addMemo(nome, QRectF(esquerda, topo, largura, AlturaDaLinha), texto);
    m.setFont(CanvasDeMedida.Fonte());
    m.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return m;
}

// Picks the sample text the column has to hold, measures it and adds EspacoDaColuna. The label is
// the starting sample, so outside memo fields, which take a fixed 100 characters, a longer label
// widens the column.
int TMontadorDeLayout::CalcularLarguraDaColuna(const TColunaDoLayout &coluna) const
{
    using Tipo = TColunaDoLayout::Tipo;
    if (coluna.TipoDoCampo == Tipo::Memo)
        return LarguraDoCaractere * 100;
    QString amostra = coluna.Rotulo;
    if (coluna.TipoDoCampo == Tipo::Texto) {
        // A text field of size 30 labelled "Nome" is measured as thirty "A"; with size 2 the
        // label, at 4 characters, stays the sample.
        if (amostra.size() < coluna.Tamanho)
            amostra = QString(coluna.Tamanho, u'A');
    } else if (coluna.Numerico()) {
        // The sample is a row of nines put through the column's mask, so separators and decimals
        // count in the width. It replaces the label only when it has more characters.
        const double noves = coluna.TipoDoCampo == Tipo::Inteiro ? 999999 : 999999999;
        const QString formatado = coluna.Mascara.isEmpty() ? report::valueToText(noves)
                                                           : report::formatFloat(noves, coluna.Mascara);
        if (formatado.size() > amostra.size())
            amostra = formatado;
        // A printed amount is never cut: the column takes its widest value or total.
        if (CanvasDeMedida.LarguraDoTexto(coluna.MaiorValor) > CanvasDeMedida.LarguraDoTexto(amostra))
            amostra = coluna.MaiorValor;
    } else if (coluna.TextoAtual.size() > amostra.size()) {
        // A date or time of 10 characters is measured as ten "A", so the width doesn't depend on
        // the digits of the record that happens to be current.
        amostra = coluna.TipoDoCampo == Tipo::DataHora ? QString(coluna.TextoAtual.size(), u'A') : coluna.TextoAtual;
    }
    return int(CanvasDeMedida.LarguraDoTexto(amostra) + EspacoDaColuna);
}

// Lays header, detail and totals from the cursor down. Header and detail work out their widths
// separately from the same `colunas`, so both wrap at the same columns and the values fall under
// their labels; a change to the width or wrap rule has to reach both loops.
void TMontadorDeLayout::GerarLayout(report::Page &pagina, const QList<TColunaDoLayout> &colunas,
                                    const QList<TColunaDoLayout> &somatorio)
{
    // A column that doesn't fit on the rest of the row starts a new line of the band.
    auto posicionar = [&](int largura) {
        if (ColunaAtual + largura > LarguraUtil) {
            LinhaAtual += AlturaDaLinha;
            AlturaDaBanda += AlturaDaLinha;
            ColunaAtual = MargemEsquerda;
        }
    };
    // Starts with one row, and posicionar adds another at each wrap. With rows of 20 and a rule of
    // 1, a header that wraps once ends 41 high.
    AlturaDaBanda = AlturaDaLinha;
    for (const TColunaDoLayout &c : colunas) {
        const int w = CalcularLarguraDaColuna(c);
        posicionar(w);
        memo(pagina, nome("cab", c.Campo), ColunaAtual, LinhaAtual, w, c.Rotulo, c.Numerico());
        ColunaAtual += w + EspacoEntreColunas;
    }
    LinhaAtual += AlturaDaLinha;
    pagina.addLine(QStringLiteral("shpLinha1"), QRectF(MargemEsquerda, LinhaAtual, LarguraDaBanda, EspessuraDaLinha));
    AlturaDaBanda += EspessuraDaLinha;
    Band &cabecalho = pagina.addBand(BandType::MasterHeader, QStringLiteral("bndCabecalho"),
                                     QRectF(MargemEsquerda, TopoDaBanda, LarguraDaBanda, AlturaDaBanda));
    cabecalho.setRepeatOnEveryPage(true);

    // Both go to the new band's start: LinhaAtual moves on with wrapped rows, while TopoDaBanda
    // stays for the band's rectangle.
    LinhaAtual = TopoDaBanda = LinhaAtual + EspacoEntreBandas + 2;
    ColunaAtual = MargemEsquerda;
    AlturaDaBanda = AlturaDaLinha;
    bool algumaSoma = false;
    for (const TColunaDoLayout &c : colunas) {
        const int w = CalcularLarguraDaColuna(c);
        posicionar(w);
        algumaSoma = algumaSoma || c.Somar;
        memo(pagina, nome("det", c.Campo), ColunaAtual, LinhaAtual, w, TextoDoValor(c, Dados), c.Numerico());
        ColunaAtual += w + EspacoEntreColunas;
    }
    Band &detalhe = pagina.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"),
                                   QRectF(MargemEsquerda, TopoDaBanda, LarguraDaBanda, AlturaDaBanda));
    detalhe.setDataset(QStringLiteral("frpCampos"));
    detalhe.setStretch(true);
    LinhaAtual = TopoDaBanda = LinhaAtual + AlturaDaLinha + EspacoEntreBandas;
    ColunaAtual = MargemEsquerda;
    // The footer starts from 0 because its totals row is optional; each part below adds its own
    // height.
    AlturaDaBanda = 0;

    if (algumaSoma) {
        pagina.addLine(QStringLiteral("shpLinha2"), QRectF(MargemEsquerda, LinhaAtual, LarguraDaBanda, EspessuraDaLinha));
        LinhaAtual += EspessuraDaLinha;
        AlturaDaBanda += EspessuraDaLinha + AlturaDaLinha;
        // A column without a total still advances the cursor, which keeps the other totals under
        // their columns. This relies on `somatorio` having the columns of `colunas`, in the same
        // order and with the same widths.
        for (const TColunaDoLayout &c : somatorio) {
            const int w = CalcularLarguraDaColuna(c);
            posicionar(w);
            if (c.Somar) {
                QString mascara = c.Mascara;
                mascara.replace(u'.', u',');
                // For field Valor, mask 0.00 and Dados frpCampos this gives
                // [SUM([frpCampos."Valor"]) #N0,00], in the number format of the detail row.
                const QString texto = QStringLiteral("[SUM([") + Dados + QStringLiteral(".\"") + c.Campo + QStringLiteral("\"]) #N") + mascara + u']';
                memo(pagina, nome("sum", c.Campo), ColunaAtual, LinhaAtual, w, texto, true);
            }
            ColunaAtual += w + EspacoEntreColunas;
        }
        LinhaAtual += AlturaDaLinha;
        ColunaAtual = MargemEsquerda;
    }
    pagina.addLine(QStringLiteral("shpLinha3"), QRectF(MargemEsquerda, LinhaAtual, LarguraDaBanda, EspessuraDaLinha));
    LinhaAtual += EspessuraDaLinha;
    // Room for the closing rule and the counter row. With rows of 20 and rules of 1, the footer is
    // 21 high without totals and 42 with one row of them.
    AlturaDaBanda += EspessuraDaLinha + AlturaDaLinha;
    const QString rotulo = QStringLiteral("Total de registros = ");
    const int larguraDoRotulo = int(CanvasDeMedida.LarguraDoTexto(rotulo));
    memo(pagina, QStringLiteral("lblContador"), ColunaAtual, LinhaAtual, larguraDoRotulo, rotulo);
    ColunaAtual += larguraDoRotulo;
    // The expression counts the rows of the detail band by its name, so it has to match the name
    // given to that band above.
    memo(pagina, QStringLiteral("Contador"), ColunaAtual, LinhaAtual, LarguraDoCaractere * 10 + FolgaDoNumeroDaPagina,
         QStringLiteral("[Count(bndDetalhe)]"));
    pagina.addBand(BandType::MasterFooter, QStringLiteral("bndSomatorio"),
                   QRectF(MargemEsquerda, TopoDaBanda, LarguraDaBanda, AlturaDaBanda));
}

// Opens room at the cursor: what starts at or below LinhaAtual moves, what starts above stays,
// even if it reaches past it. With LinhaAtual at 100 and a shift of 20, a top of 100 goes to 120
// and one of 99 stays. Call it before adding the new object, which would otherwise move too.
void TMontadorDeLayout::DeslocarObjetos(report::Page &pagina, double deslocamento)
{
    for (const auto &o : pagina.objects())
        if (o->top() >= LinhaAtual)
            o->setBounds(o->bounds().translated(0, deslocamento));
    for (const auto &b : pagina.bands())
        if (b->top() >= LinhaAtual)
            b->setBounds(b->bounds().translated(0, deslocamento));
}

// Ends the memo at the band's right edge. The width is that of the expression's own text, not of
// the page number it prints. The cursor doesn't move; `comRodape` is false when the number sits
// inside the title band.
void TMontadorDeLayout::MontarNumeroDaPagina(report::Page &pagina, bool comRodape)
{
    const QString texto = QStringLiteral("[['Página ']+STR([PAGE#])]");
    const int largura = int(CanvasDeMedida.LarguraDoTexto(texto)) + FolgaDoNumeroDaPagina;
    memo(pagina, QStringLiteral("ctdPagina"), MargemEsquerda + LarguraDaBanda - largura, LinhaAtual, largura, texto, true);
    if (comRodape)
        pagina.addBand(BandType::PageFooter, QStringLiteral("bndPeDePagina"),
                       QRectF(MargemEsquerda, TopoDaBanda, LarguraDaBanda, AlturaDaLinha));
}

// Returns false, with page and cursor untouched, when the page already has a band of the wanted
// type. Otherwise returns true, even if the options leave nothing to lay.
bool TMontadorDeLayout::MontarTitulo(report::Page &pagina, const TElementosDoTitulo &e)
{
    const BandType tipo = e.Repetir ? BandType::PageHeader : BandType::ReportTitle;
    if (pagina.firstBandOfType(tipo))
        return false;
    AlturaDaBanda = 0;
    bool numeroPosto = false;
    const bool numeroNoCabecalho = !e.SemPagina && e.PaginaNoCabecalho;
    // Runs after each title line but acts once, so the page number shares the row of the first
    // line laid. It has to run before LinhaAtual advances.
    auto numero = [&] {
        if (numeroNoCabecalho && !numeroPosto) {
            MontarNumeroDaPagina(pagina, false);
            numeroPosto = true;
        }
    };
    // Each line is inserted at LinhaAtual, pushing down what a model already has there.
    auto linha = [&](const QString &nome, const QString &texto, int altura, int avanco, int deslocamento) {
        DeslocarObjetos(pagina, deslocamento);
        report::Memo &m = memo(pagina, nome, MargemEsquerda, LinhaAtual, LarguraUtil, texto);
        m.setBounds(QRectF(MargemEsquerda, LinhaAtual, LarguraUtil, altura));
        numero();
        LinhaAtual += avanco;
        AlturaDaBanda += avanco;
    };
    if (!e.SemEmpresa)
        linha(QStringLiteral("titEmpresa"), e.Empresa, AlturaDaLinha, AlturaDaLinha, AlturaDaLinha);
    if (e.ComCNPJ)
        linha(QStringLiteral("titCNPJ"), e.CNPJ, AlturaDaLinha, AlturaDaLinha, AlturaDaLinha);
    if (!e.SemIdentificacao)
        linha(QStringLiteral("titIdentificacao"), e.Identificacao, AlturaDaLinha, AlturaDaLinha + EspacoAposTitulo,
              AlturaDaLinha + EspacoAposTitulo);
    if (!e.Titulo.isEmpty()) {
        // A title of three lines with rows of 20 gets a memo 60 high.
        const int altura = int(e.Titulo.split(u'\n').size()) * AlturaDaLinha;
        linha(QStringLiteral("titTitulo"), e.Titulo, altura, altura + EspacoAposTitulo, AlturaDaLinha + EspacoAposTitulo);
    }
    // The line is left out only when both date and time are. With the date it reads "Emitido em:
    // ", followed by the time if wanted; with the time alone, "Emitido às: ".
    if (!(e.SemData && e.SemHora)) {
        QString texto = e.SemData ? QStringLiteral("Emitido às: ") : QStringLiteral("Emitido em: ");
        if (!e.SemData)
            texto += e.Data + u' ';
        if (!e.SemHora)
            texto += e.Hora;
        linha(QStringLiteral("titDataDeEmissao"), texto, AlturaDaLinha, AlturaDaLinha, AlturaDaLinha);
    }
    // No line above was laid to share its row with the number, so it gets a row of its own.
    if (numeroNoCabecalho && !numeroPosto) {
        DeslocarObjetos(pagina, AlturaDaLinha);
        numero();
        LinhaAtual += AlturaDaLinha;
        AlturaDaBanda += AlturaDaLinha;
    }
    if (!e.SemOpcoes) {
        // The count runs across all options, which keeps the names unique: an option of two lines
        // followed by one of a single line gives titOpcao1, titOpcao2 and titOpcao3.
        int n = 0;
        for (const QString &texto : e.Opcoes)
            for (const QString &l : texto.split(u'\n')) {
                DeslocarObjetos(pagina, AlturaDaLinha);
                memo(pagina, QStringLiteral("titOpcao") + QString::number(++n), MargemEsquerda, LinhaAtual, LarguraUtil, l);
                LinhaAtual += AlturaDaLinha;
                AlturaDaBanda += AlturaDaLinha;
            }
    }
    // With no line laid there is no title band, and the cursor stays where it was.
    if (AlturaDaBanda > 0) {
        DeslocarObjetos(pagina, EspacoAposTitulo + EspacoEntreBandas);
        pagina.addBand(tipo, QStringLiteral("bndTitulo"),
                       QRectF(MargemEsquerda, TopoDaBanda, LarguraDaBanda, AlturaDaBanda + EspacoAposTitulo));
        LinhaAtual = TopoDaBanda = LinhaAtual + EspacoAposTitulo + EspacoEntreBandas;
        if (!e.SemPagina && !e.PaginaNoCabecalho) {
            DeslocarObjetos(pagina, AlturaDaLinha);
            MontarNumeroDaPagina(pagina, true);
            LinhaAtual = TopoDaBanda = LinhaAtual + AlturaDaLinha + EspacoEntreBandas;
        }
    }
    return true;
}
