#!/usr/bin/perl
# The web page's own texts (the table pageTexts in the page) have every text in each of the
# game's seven languages, and set French and Italian as their print does: a narrow no-break space
# (U+202F) before ? ! : ; and inside guillemets in French, the typographic apostrophe (U+2019) in
# both.
#
#   page_texts.pl PAGE.html
#
# Prints one line per fault and exits 1 when there is any.
use strict;
use warnings;
use utf8;
binmode STDOUT, ':encoding(UTF-8)';

my $page = shift or die "usage: page_texts.pl PAGE.html\n";
open my $in, '<:encoding(UTF-8)', $page or die "$page: $!\n";
my $html = do { local $/; <$in> };
my ($table) = $html =~ /\bpageTexts\s*=\s*\{(.*?)\n\s*\};/s or die "$page: no pageTexts table\n";

# Language code => { key => text }, in the order the table gives them.
my (%texts, $language);
for my $line (split /\n/, $table) {
    $language = $1 if $line =~ /^\s*(\w+):\s*\{/;
    next unless defined $language;
    while ($line =~ /(\w+):\s*'((?:[^'\\]|\\.)*)'/g) {
        my ($key, $text) = ($1, $2);
        $text =~ s/\\(.)/$1/g;
        $texts{$language}{$key} = $text;
    }
}

my @faults;
my @english = sort keys %{ $texts{en} // {} };
push @faults, 'no English texts' unless @english;
for my $code (qw(ru es it pt de fr)) {
    for my $key (@english) {
        push @faults, "$code: no text \"$key\"" unless defined $texts{$code}{$key};
    }
}
for my $code (qw(fr it)) {
    for my $key (sort keys %{ $texts{$code} // {} }) {
        my $text = $texts{$code}{$key};
        push @faults, "$code $key: a straight apostrophe in \"$text\"" if $text =~ /'/;
        next unless $code eq 'fr';
        push @faults, "fr $key: no U+202F before a sign in \"$text\"" if $text =~ /[^\x{202F}][?!:;»]/;
        push @faults, "fr $key: no U+202F after « in \"$text\"" if $text =~ /«[^\x{202F}]/;
    }
}
print "$_\n" for @faults;
exit(@faults ? 1 : 0);
