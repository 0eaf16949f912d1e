#include "Repositorio/forms/imagens/Imagens.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <set>

namespace {

// Files handed to the desktop's viewer; they go when the program ends.
std::set<QString> &ArquivosDoVisualizador()
{
    static std::set<QString> arquivos;
    return arquivos;
}

void RemoverArquivosDoVisualizador()
{
    for (const QString &arquivo : ArquivosDoVisualizador())
        QFile::remove(arquivo);
    ArquivosDoVisualizador().clear();
}

QStringList &Colunas()
{
    static QStringList colunas;
    return colunas;
}

// Only a plain name may reach the file system: no separators, no reserved characters, no
// runs of dots and no leading dot (so never "." or "..").
QString LimparNomeDeArquivo(QString nome)
{
    for (QChar &c : nome)
        if (c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|' || c.unicode() < 0x20)
            c = u'_';
    nome.replace(QRegularExpression(QStringLiteral("\\.{2,}")), QStringLiteral("_"));
    qsizetype inicio = 0;
    while (inicio < nome.size() && (nome[inicio] == u'.' || nome[inicio] == u' '))
        ++inicio;
    return nome.mid(inicio);
}

}

QString ListaDeFiguras()
{
    return QStringLiteral("*.cur;*.pcx;*.ani;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf");
}

bool EhFigura(const QString &extensao)
{
    // A whole entry, not any piece of the list: "c" or "pe" are not pictures.
    const QString procurado = QStringLiteral("*.") + extensao.trimmed();
    if (extensao.trimmed().isEmpty())
        return false;
    return ListaDeFiguras().split(u';').contains(procurado, Qt::CaseInsensitive);
}

QImage ImagemNaoDisponivel()
{
    static const QImage imagem = [] {
        QImage img(512, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // a sheet with a folded corner
        QPainterPath folha;
        folha.moveTo(176, 40);
        folha.lineTo(296, 40);
        folha.lineTo(336, 80);
        folha.lineTo(336, 260);
        folha.lineTo(176, 260);
        folha.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 4));
        p.setBrush(QColor(245, 245, 245));
        p.drawPath(folha);
        p.drawLine(296, 40, 296, 80);
        p.drawLine(296, 80, 336, 80);
        p.setPen(QPen(QColor(150, 150, 150), 4));
        for (int y = 110; y <= 220; y += 22)
            p.drawLine(196, y, 316, y);
        // the magnifier over it
        p.setPen(QPen(QColor(40, 70, 140), 10));
        p.setBrush(QColor(200, 220, 255, 120));
        p.drawEllipse(QPointF(300, 190), 42, 42);
        p.setPen(QPen(QColor(40, 70, 140), 16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(330, 220, 372, 262);
        return img;
    }();
    return imagem;
}

QString NomeDoArquivoDaImagem(const QString &titulo, int id, const QString &sufixo, const QString &extensao)
{
    const QString limpo = LimparNomeDeArquivo(titulo).left(150);
    const QString nome = limpo.isEmpty() ? QStringLiteral("Imagem nº %1").arg(id)
                                         : limpo + QStringLiteral(" (i%1)").arg(id);
    return nome + LimparNomeDeArquivo(sufixo) + u'.' + LimparNomeDeArquivo(extensao).left(20);
}

QString ExtrairImagemParaArquivoTemporario(db::Dataset &dataset, const QString &sufixo)
{
    const QString pasta = ObterPastaTempQVR();
    if (pasta.isEmpty())
        throw EErro(QStringLiteral("Não foi possível criar a pasta temporária \"QVR\"."));
    const QString nome = NomeDoArquivoDaImagem(dataset.fieldByName(QStringLiteral("Título")).asString(),
                                               dataset.fieldByName(QStringLiteral("ID_Imagem")).asInteger(), sufixo,
                                               dataset.fieldByName(QStringLiteral("Extensão")).asString());
    const QString caminho = QDir(pasta).filePath(nome);
    // The name is a plain one, so this holds; checked again because the path leaves the program.
    if (QFileInfo(caminho).absoluteDir() != QDir(pasta))
        throw EErro(QStringLiteral("Nome de arquivo temporário inválido: \"%1\".").arg(nome));
    dataset.fieldByName(QStringLiteral("Imagem")).saveToFile(caminho);
    return caminho;
}

void CarregarFiguraDoRegistro(db::Dataset &dataset, QImage &figura)
{
    const QString extensao = dataset.isEmpty() ? QString() : dataset.fieldByName(QStringLiteral("Extensão")).asString();
    if (!EhFigura(extensao)) {
        figura = ImagemNaoDisponivel();
        return;
    }
    // Read from the bytes themselves: no file to leave behind or to clash with the viewer's.
    const QByteArray bytes = dataset.fieldByName(QStringLiteral("Imagem")).asBytes();
    QImage lida;
    if (!lida.loadFromData(bytes, extensao.toUpper().toLatin1().constData()) && !lida.loadFromData(bytes))
        throw EErro(QStringLiteral("A imagem nº %1 não pôde ser lida (formato %2).")
                        .arg(dataset.fieldByName(QStringLiteral("ID_Imagem")).asString(), extensao));
    figura = lida;
}

QString AbrirImagemNoVisualizador(db::Dataset &dataset)
{
    const QString caminho = ExtrairImagemParaArquivoTemporario(dataset, QString());
    static const bool registrado = [] {
        qAddPostRoutine(RemoverArquivosDoVisualizador);
        return true;
    }();
    Q_UNUSED(registrado);
    ArquivosDoVisualizador().insert(caminho);
    AbrirComOSistema(caminho);
    return caminho;
}

QString RemoverAspas(const QString &texto)
{
    if (texto.startsWith(u'"'))
        return texto.mid(1, texto.size() - 2);
    return texto;
}

void RegistrarColunaDeImagem(const QString &tabela, const QString &coluna)
{
    QuotarIdentificador(tabela);  // refuses anything but plain names now, not at the first delete
    QuotarIdentificador(coluna);
    const QString nome = tabela + u'.' + coluna;
    if (!Colunas().contains(nome, Qt::CaseInsensitive))
        Colunas().append(nome);
}

void RemoverColunaDeImagem(const QString &tabela, const QString &coluna)
{
    Colunas().removeIf([&](const QString &c) { return c.compare(tabela + u'.' + coluna, Qt::CaseInsensitive) == 0; });
}

QStringList ColunasDeImagem() { return Colunas(); }

QStringList DocumentosQueUsamImagem(int id)
{
    QStringList usam;
    for (const QString &nome : Colunas()) {
        const QString tabela = nome.section(u'.', 0, 0), coluna = nome.section(u'.', 1);
        db::Dataset consulta(QStringLiteral("qryVinculoImagem"));
        consulta.setConnection(&ModuloDados->Empresa);
        consulta.setLockType(db::LockType::ReadOnly);
        consulta.setSql(QStringList{QStringLiteral("select count(*) as Quantidade from ") + QuotarIdentificador(tabela),
                                    QStringLiteral("where ") + QuotarIdentificador(coluna) + QStringLiteral(" = :ID_Imagem")});
        consulta.paramByName(QStringLiteral("ID_Imagem")).setValue(id);
        consulta.open();
        if (consulta.field(0).asInteger() > 0)
            usam.append(nome);
        consulta.close();
    }
    return usam;
}

void ExcluirDocImagem(int id, const db::Field *campoAberto)
{
    QStringList usam;
    if (campoAberto && !campoAberto->isNull() && campoAberto->asInteger() == id)
        usam.append(QStringLiteral("o documento em edição"));
    usam += DocumentosQueUsamImagem(id);
    if (!usam.isEmpty())
        throw EErro(QStringLiteral("A imagem nº %1 não pode ser excluída porque ainda está vinculada a documentos (%2).")
                        .arg(id)
                        .arg(usam.join(QStringLiteral(", "))));
    db::Dataset delDocImagem(QStringLiteral("delDocImagem"));
    delDocImagem.setConnection(&ModuloDados->Empresa);
    delDocImagem.setSql(QStringList{QStringLiteral("select * from DocImagem"), QStringLiteral("where ID_Imagem=:ID_Imagem")});
    delDocImagem.paramByName(QStringLiteral("ID_Imagem")).setValue(id);
    delDocImagem.open();
    if (!delDocImagem.isEmpty())
        delDocImagem.remove();
    delDocImagem.close();
}

void GravarCampoDeImagem(db::Field &campo, const QVariant &valor)
{
    db::Dataset &ds = campo.dataset();
    if (ds.state() != db::DatasetState::Edit && ds.state() != db::DatasetState::Insert)
        ds.edit();
    campo.setValue(valor);
}
